// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's dialog templates, found by resource number.
#include "platform/dialogtemplate.h"

// Throws PlatformError for a number the program has no template for.
const DialogTemplate& dialogTemplateById(int id);
