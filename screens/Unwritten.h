#pragma once

#include "data/WriteResult.h"

class Form;

// What every screen does with a save or delete that did not go through, once it
// has answered the outcomes it asks or tells about itself (a name taken, a sample
// gone, a catalogue changed): a declined data folder the user knows of already;
// anything else is shown as the message it carries, the screen and its data as
// they were.
void tellUnwritten(Form& screen, const Module1::WriteResult& result);
