#include "Feature.h"
namespace artgen {
void MakeTvClips(Sink&) {}
}
