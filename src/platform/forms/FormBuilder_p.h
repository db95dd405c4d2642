// SPDX-License-Identifier: MIT
// Creates the components a form resource declares, with their properties.
#pragma once

#include "FormResource.h"

class THandlerTable;
class TWinControl;

// The form's own properties, then every child object, depth first. The form
// owns and holds every component made, and the events bind to its handlers.
void BuildForm(TWinControl* form, const TResourceObject& root, const THandlerTable& handlers);
