// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogrunner.h"

// Creates the shared runner at the first call; callers never own it.
DialogRunner& modalDialogRunner()
{
    static ModalDialogRunner runner;
    return runner;
}
