#include "entry_dialogs.h"
