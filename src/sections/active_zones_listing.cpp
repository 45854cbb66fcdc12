// The listing of the active engine zones of a section on the console.
#include "core/channel.h"
#include "core/format.h"
#include "core/text.h"
#include "engine/engine.h"
#include "sections/section.h"
#include "sections/section_activation.h"

namespace kvo {

void KVO_LISTER_ZONES_ACTIVES(std::string_view nom_section) {
  pour_chaque_zone_moteur_active(
      nom_section, [](const KVO_ZONE& zone, std::int32_t numero, std::int32_t, std::array<double, 3>& plan) {
        console().list({"deformee_zone ", text::trim_right(zone.GET_NOM_ZONE()), ":", fmt::list_int(numero), " ",
                        fmt::list_double(plan[0]), fmt::list_double(plan[1]), fmt::list_double(plan[2])});
      });
}

}  // namespace kvo
