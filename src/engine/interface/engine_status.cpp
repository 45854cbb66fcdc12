#include "engine/interface/engine_status.h"

#include <algorithm>
#include <new>
#include <string>

#include "core/channel.h"
#include "core/stop.h"
#include "core/uef_utilities.h"

namespace kvo {

std::int32_t KVO_VERIFIER_STATUT(const SC2_STATUT& statut, std::string_view appel,
                                 std::initializer_list<std::int32_t> attendus) {
  if (statut.code == 0 || std::find(attendus.begin(), attendus.end(), statut.code) != attendus.end())
    return statut.code;
  // A refused allocation is the machine's limit: the run ends as memory
  // exhausted, not as a broken invariant.
  if (statut.code == ERR_ALLOC) throw std::bad_alloc();
  const std::string ligne_appel = std::string(" Erreur dans Procedure :").append(appel);
  const std::string ligne_code = std::string(" Erreur : ").append(SC2_ERR_NOM_ERREUR(statut.code));
  for (Channel* canal : {&console(), &error_file()}) {
    canal->line(ligne_appel);
    canal->line(ligne_code);
    canal->line(ARRET_GESTIONNAIRE);
  }
  stop_without_code("unexpected engine status");
}

}  // namespace kvo
