// Cost of the thin-walled shear calculation on a two-cell box girder (deck
// at z 2 from y -6 to 6, t 0.25; webs at y -3.5, 0, 3.5, t 0.4; bottom slab
// at z 0, t 0.22) cut at 0.25 m (99 points, 100 walls) and at 0.05 m (about
// 500 points): creation and filling of the section, the whole pipeline and
// one set of stresses with its note chapter (and the same without it).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/channel.h"
#include "report/note_writer.h"
#include "shear/shear_section.h"
#include "shear/wall_set.h"

namespace {

using namespace kvo;

CIS_DEFINITION_SECTION_EN_PAROIS Caisson(double pas) {
  CIS_DEFINITION_SECTION_EN_PAROIS set;
  const double points[][2] = {{-6, 2}, {-3.5, 2}, {0, 2}, {3.5, 2}, {6, 2}, {-3.5, 0}, {0, 0}, {3.5, 0}};
  std::int32_t k = 0;
  for (const auto& p : points) {
    CIS_POINT_JONCTION_PAROIS pt;
    pt.NUMERO_POINT = ++k;
    pt.COORDONNEE_Y = p[0];
    pt.COORDONNEE_Z = p[1];
    VECTOR_AJOUTER(set.M_POINTS_JONCTION, pt);
  }
  struct Paroi {
    std::int32_t a, b;
    double t;
  };
  const Paroi parois[] = {{1, 2, 0.25}, {2, 3, 0.25}, {3, 4, 0.25}, {4, 5, 0.25}, {2, 6, 0.4},
                          {3, 7, 0.4},  {4, 8, 0.4},  {6, 7, 0.22}, {7, 8, 0.22}};
  k = 0;
  for (const Paroi& p : parois) {
    CIS_PAROI w;
    w.NUMERO_PAROI = ++k;
    w.NUMERO_POINT_DEBUT_PAROI = p.a;
    w.NUMERO_POINT_FIN_PAROI = p.b;
    w.EPAISSEUR_DEBUT_PAROI = p.t;
    w.EPAISSEUR_FIN_PAROI = p.t;
    VECTOR_AJOUTER(set.M_PAROIS, w);
    reaim(static_cast<CIS_PAROI&>(VECTOR_POINTER_DERNIER(set.M_PAROIS)), set.M_POINTS_JONCTION);
  }
  CIS_DEFINITION_SECTION_EN_PAROIS coupe;
  if (!CIS_DISCRETISER_PAROIS(set, pas, coupe)) std::abort();
  return coupe;
}

void BM_CisaillementTorsion(benchmark::State& state) {
  StringChannel& txt = units().open_string(UNIT_TEXT_NOTE);
  StringChannel& html = units().open_string(UNIT_HTML_NOTE);
  UTL_02_INITIALISER({.unite_txt = UNIT_TEXT_NOTE, .unite_html = UNIT_HTML_NOTE});
  CIS_DEFINITION_SECTION_EN_PAROIS set = Caisson(state.range(0) == 0 ? 0.25 : 0.05);
  const std::int32_t np = VECTOR_NOMBRE(set.M_PAROIS), nj = VECTOR_NOMBRE(set.M_POINTS_JONCTION);
  CIS_CISAILLEMENT_SECTION section;
  for (auto _ : state) {
    section.CIS_CREER_SECTION(np, nj);
    for (std::int32_t j = 1; j <= nj; ++j)
      section.CIS_SET_POINT_JONCTION(j, static_cast<CIS_POINT_JONCTION_PAROIS&>(*set.M_POINTS_JONCTION.element(j)));
    for (std::int32_t i = 1; i <= np; ++i)
      section.CIS_SET_PAROI(i, static_cast<CIS_PAROI&>(*set.M_PAROIS.element(i)));
    bool erreur = false;
    section.CIS_CALCUL_CISAILLEMENT_TORSION(erreur);
    if (erreur) std::abort();
    if (state.range(1) != 0)
      section.CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS("Charge", true, 0.5, 2.0, 1.0);
    benchmark::DoNotOptimize(section.M_MAX_TAU);
    section.CIS_DETRUIRE_SECTION();
    txt.clear();
    html.clear();
  }
  state.counters["points"] = nj;
  state.counters["parois"] = np;
}
// Arguments: the step (0: 0.25 m, 1: 0.05 m), then 1 with the stresses and
// their note chapter, 0 without.
BENCHMARK(BM_CisaillementTorsion)->Args({0, 1})->Args({1, 1})->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
