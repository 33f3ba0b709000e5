#include "ads/MaxConfig.h"

void MaxConfig::sendIlrd(const AdUnitInfo&, MaxAdFormat) {}
