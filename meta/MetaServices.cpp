#include "meta/MetaServices.h"

#include "meta/MapListView.h"

void MetaServices::Install() {
    MapListView::RegisterComponents();
}
