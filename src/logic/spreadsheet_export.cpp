#include "spreadsheet_export.h"
