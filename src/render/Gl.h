#pragma once
// The one place the GL ES 3 API comes from. Only calls that WebGL2 also has
// are used in the renderer, so the same code runs in a browser build.

#include <GLES3/gl3.h>
