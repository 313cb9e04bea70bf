#pragma once

namespace pinloop {

// Points the seams through which lower layers reach higher ones (tips,
// buffs, the rating prompt, sound, camera) at the managers of this launch.
// Called once the managers exist; the seams reset with the other statics.
void InstallGameHooks();

// Each group of seams has its own file; InstallGameHooks calls them all.
void InstallAdHooks();
void InstallOfflineFlyHooks();
void InstallMainScreenHooks();
void InstallPopupHooks();
void InstallGalleryHooks();

}  // namespace pinloop
