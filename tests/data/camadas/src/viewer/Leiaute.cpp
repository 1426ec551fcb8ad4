// The XML viewer reading a monthly binding.
#include "layouts/monthly/SchemaNames.h"
#include "viewer/XmlEdit.h"
