#include "report_page_state.h"
