#pragma once

#include "data/Host.h"

namespace Desktop {

// The real Qt message box behind Host::messageBox: the style's buttons, default
// button and icon, the request's title; returns the button pressed, or the answer
// of a box closed from its frame.
Host::Answer showMessageBox(const Host::MessageBoxRequest& request);

}  // namespace Desktop
