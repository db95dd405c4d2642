// SPDX-License-Identifier: MIT
// Creates the components a form resource declares, with their properties.
#pragma once

#include "FormResource.h"

class THandlerTable;
class TWinControl;

// The form's own properties, then every child object, depth first. The form
// owns and holds every component made, and the events bind to its handlers.
// Each object's properties and children are let go once read, so that the
// widgets made next take their memory rather than more.
void BuildForm(TWinControl* form, TResourceObject&& root, const THandlerTable& handlers);
