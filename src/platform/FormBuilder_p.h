// SPDX-License-Identifier: MIT
// Creates the components a form resource declares, with their properties.
#pragma once

#include "FormResource.h"

class TForm;
class THandlerTable;

// The form's own properties, then every child object, depth first.
void BuildForm(TForm* form, const TResourceObject& root, const THandlerTable& handlers);
