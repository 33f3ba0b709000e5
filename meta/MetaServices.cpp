#include "meta/MetaServices.h"

void MetaServices::Install() {}
