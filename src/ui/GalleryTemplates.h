#pragma once
// The templates of the runner gallery and the runner choice, registered as
// "ui/Win_<Name>" and laid out for the portrait screen. Each widget is named
// like the field that holds it.

namespace pinloop {

void RegisterGalleryTemplates();

}  // namespace pinloop
