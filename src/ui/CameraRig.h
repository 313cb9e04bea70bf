#pragma once
// The world camera's part of the scene: the camera manager's object with its
// follow point, the world camera (tagged "MainCamera"), the camera of the
// world-space interface and the full-screen background picture, placed and
// tuned for the world view.

namespace pinloop {

class CameraMgr;

// Made once; a scene that has the rig already gets the existing manager.
CameraMgr* CreateCameraRig();

}  // namespace pinloop
