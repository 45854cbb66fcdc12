// Cost of a contour of 5000 points read as one CERC item and handed over to
// the section engine: every new point is checked against all the points of
// the section, so the checks grow with the square of the count.
#include <benchmark/benchmark.h>

#include <string>

#include "core/channel.h"
#include "core/run_context.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "input/reader_state.h"
#include "input/term_reading.h"
#include "input/typed_reads.h"
#include "materials/material_lookups.h"
#include "materials/material_registry.h"
#include "protocol/block_table.h"
#include "protocol/results_summary.h"
#include "zones/zone.h"

namespace {

using namespace kvo;

class SectionBanc : public ClonableZone<SectionBanc> {};

void ContourOf5000Points(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh run with one concrete, not timed.
    state.PauseTiming();
    reset_all();
    units().capture_console();
    reset_reader();
    AND_INITIALISER_ANADON();
    AND_INITIALISER_VARIABLES();
    AND_REGLAGES_EXECUTION();
    register_materials_blocks();
    AND_DONNEES_TEXTE(
        "MATE BETO B30 TITR 'C30' FCK 30 PREC NON FIN_MATE\n"
        "CERC Y_CE 0 Z_CE 0 DIAM 10 NOMB 5000 NUME 1 FIN_CERC FIN_POIN\n");
    bool erreur = false;
    std::string mot;
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    KVO_RECAPITULATIF recapitulatif;
    BlockRun bloc{recapitulatif};
    find_block_routine(mot)(bloc, erreur);
    SC2_STATUT statut;
    SC2_CREER_SECTION(1, statut);
    SectionBanc section;
    section.SET_NUMERO_SECTION_SC2(1);
    std::unique_ptr<KVO_ZONE> nouvelle = KVO_NOUVELLE_ZONE("CONT", erreur);
    auto& contour = static_cast<KVO_ZONE&>(section.adopt_sub_zone(std::move(nouvelle)));
    KVO_INITIALISER_ZONE_GENE(contour, "C1", section, section);
    contour.m_le_numero_materiau_SC2 = KVO_GET_MATERIAU_NUMERO_SC2("B30");
    state.ResumeTiming();
    contour.KVO_DECODER_POINTS(erreur);
    // The end of the zone: its checks, then the hand-over.
    contour.KVO_DECODER_FIN_ZONE(erreur);
    if (erreur) state.SkipWithError("the contour was refused");
    benchmark::DoNotOptimize(contour.m_les_points);
  }
}
BENCHMARK(ContourOf5000Points)->Unit(benchmark::kMillisecond);

}  // namespace
