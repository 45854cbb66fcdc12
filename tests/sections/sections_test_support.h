// Test support for the sections: the run's materials, SECT blocks read as
// the block loop reads them, and sections built zone by zone as the SECT
// block builds them, with points appended as the point decoders will.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
#include "input/typed_reads.h"
#include "sections/section.h"
#include "zones/zone_test_support.h"

namespace kvo::testing {

// A fresh run with the materials of the zone tests read (B30 1, B40 2,
// HA500 3, T15 4, S355 5, G5 6) and the SECT routine installed; the text
// given is what is left to read.
class SectionsRun : public MaterialsRun {
 public:
  explicit SectionsRun(const std::string& donnees) : MaterialsRun(prepare() + donnees) {
    register_sections_blocks();
    EXPECT_FALSE(blocks()) << console();
  }

  // A new registered section, initialised with its engine section, as the
  // SECT block makes it before reading its keywords.
  KVO_SECTION& section(const std::string& nom) {
    SectionsContext& s = sections();
    KVO_SECTION& section = *s.sections.emplace_back(std::make_unique<KVO_SECTION>());
    KVO_ZONE_GENERALISEE_POINTEUR reference;
    reference.m_la_zone = &section;
    VECTOR_AJOUTER(s.LES_SECTIONS, reference);
    section.KVO_INITIALISER_SECTION(nom);
    SC2_STATUT statut;
    SC2_CREER_SECTION(section.GET_NUMERO_SECTION_SC2(), statut);
    EXPECT_EQ(statut.code, 0);
    return section;
  }

  // Reads a top-level zone of the section as the SECT block does (kind
  // word, name, zone block), letting the test append points before the
  // block is read; then the principal material is updated.
  KVO_ZONE* zone(KVO_SECTION& section, bool& erreur, const std::function<void(KVO_ZONE&)>& avant = {}) {
    std::string mot;
    std::string nom;
    AND_LIRE_DEB_NOM(mot, 4, erreur);
    AND_LIRE_NOM(nom, 32, erreur);
    if (erreur) return nullptr;
    std::unique_ptr<KVO_ZONE> nouvelle = KVO_NOUVELLE_ZONE(mot, erreur);
    if (nouvelle == nullptr) return nullptr;
    auto& z = static_cast<KVO_ZONE&>(section.adopt_sub_zone(std::move(nouvelle)));
    KVO_INITIALISER_ZONE_GENE(z, nom, section, section);
    if (avant) avant(z);
    z.KVO_DECODER_ZONE(erreur);
    section.mettre_a_jour_materiau_principal(z);
    return &z;
  }

  // Reads the blocks left (SECT blocks) up to FIN_; the error flag.
  bool lire() { return blocks(); }

 private:
  static std::string prepare() {
    reset_all();
    return kMateriaux;
  }
};

// The names of the zones of TOUTES_LES_ZONES, trimmed, in order.
inline std::vector<std::string> noms_zones(const KVO_SECTION& section) {
  std::vector<std::string> out;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.TOUTES_LES_ZONES); ++i)
    out.emplace_back(text::trim_right(zone_de(section.TOUTES_LES_ZONES.element(i))->GET_NOM_ZONE()));
  return out;
}

// The names of TOUS_LES_MATERIAUX, trimmed, in order.
inline std::vector<std::string> noms_materiaux(const KVO_SECTION& section) {
  std::vector<std::string> out;
  for (std::int32_t i = 1; i <= VECTOR_NOMBRE(section.TOUS_LES_MATERIAUX); ++i)
    out.emplace_back(text::trim_right(KVO_CP_NOM(*section.TOUS_LES_MATERIAUX.element(i)).m_le_nom));
  return out;
}

inline std::string principal(const KVO_SECTION& section) {
  return std::string(text::trim_right(section.MATERIAU_PRINCIPAL.m_le_nom));
}

}  // namespace kvo::testing

namespace kvo::testing {

// A zone of the kind made directly in the mother (a section or a zone), with
// its material (registered, or not) and its points numbered from premier.
inline KVO_ZONE& zone_dans(KVO_ZONE_GENERALISEE& mere, std::string_view type, std::string_view nom,
                           const std::string& materiau, std::int32_t premier,
                           std::initializer_list<std::pair<double, double>> yz) {
  bool erreur = false;
  KVO_ZONE* z = nullptr;
  if (auto* zone_mere = zone_de(&mere)) {
    z = zone_mere->KVO_CREER_SOUS_ZONE(type, nom, erreur);
  } else {
    z = &zone_racine(mere, type, nom);
  }
  EXPECT_NE(z, nullptr);
  if (!materiau.empty()) {
    z->m_le_nom_materiau = text::fixed(materiau, 32);
    z->m_le_numero_materiau_SC2 = KVO_GET_MATERIAU_NUMERO_SC2(materiau);
  }
  ajouter_points(*z, premier, yz);
  return *z;
}

// Ends the zones in the order given (their sub-zones first), as their end
// words would; no error expected.
inline void finir(std::initializer_list<KVO_ZONE*> zones) {
  bool erreur = false;
  for (KVO_ZONE* z : zones) z->KVO_DECODER_FIN_ZONE(erreur);
  EXPECT_FALSE(erreur);
}

// The section POUTRE of the reference data: contour C1 of B30, 0.3 wide and
// 0.5 high, centred, holding the bottom bars INF (three of 20 mm) and the
// top bars SUP (two of 12 mm).
inline KVO_SECTION& poutre(SectionsRun& run) {
  KVO_SECTION& s = run.section("POUTRE");
  KVO_ZONE& c1 = zone_dans(s, "CONT", "C1", "B30", 101, {{-0.15, -0.25}, {0.15, -0.25}, {0.15, 0.25}, {-0.15, 0.25}});
  KVO_ZONE& inf = zone_dans(c1, "FERR", "INF", "HA500", 1, {{-0.1, -0.2}, {0, -0.2}, {0.1, -0.2}});
  inf.m_le_diametre = 0.020;
  KVO_ZONE& sup = zone_dans(c1, "FERR", "SUP", "HA500", 4, {{-0.1, 0.2}, {0.1, 0.2}});
  sup.m_le_diametre = 0.012;
  finir({&inf, &sup, &c1});
  s.mettre_a_jour_materiau_principal(c1);
  bool erreur = false;
  s.lister_zones_et_materiaux(erreur);
  EXPECT_FALSE(erreur);
  return s;
}

// The section POUTRE_P: contour C1 of B40, 0.4 by 1.0, a duct G1 of 80 mm
// holding the cable zone P1 of T15 (1800 mm2).
inline KVO_SECTION& poutre_p(SectionsRun& run) {
  KVO_SECTION& s = run.section("POUTRE_P");
  KVO_ZONE& c1 = zone_dans(s, "CONT", "C1", "B40", 101, {{-0.2, -0.5}, {0.2, -0.5}, {0.2, 0.5}, {-0.2, 0.5}});
  KVO_ZONE& g1 = zone_dans(c1, "GAIN", "G1", "", 1, {{0, -0.35}});
  g1.m_le_diametre = 0.08;
  g1.m_l_aire_encombrement = 0.005;
  KVO_ZONE& p1 = zone_dans(g1, "PREC", "P1", "T15", 2, {{0, -0.37}});
  static_cast<KVO_PRECONTRAINTE&>(p1).m_l_aire = 1800e-6;
  p1.m_l_aire_matiere = 1800e-6;
  finir({&p1, &g1, &c1});
  s.mettre_a_jour_materiau_principal(c1);
  bool erreur = false;
  s.lister_zones_et_materiaux(erreur);
  EXPECT_FALSE(erreur);
  return s;
}

}  // namespace kvo::testing
