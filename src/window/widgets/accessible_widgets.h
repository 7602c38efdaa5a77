#pragma once

namespace quellar::window::widgets {

// Makes SpinButton and LedBar known to assistive technology as a spin box and a meter, each
// with its value; the widgets call it themselves. Safe to call any number of times.
void installAccessibleWidgets();

}  // namespace quellar::window::widgets
