// The calculation record of a set and of its limit-state entries: what a
// justification and a design read of the section, the frame, the strains and
// the limit states, and the order in which an entry's announcements come.
#include "checks/calculation_record.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/prestress_test_support.h"
#include "core/stop.h"
#include "core/text.h"
#include "materials/material_lookups.h"
#include "sections/section_lookups.h"

namespace kvo {
namespace {

std::string effort_p() { return " EFFO P TITR 'P' N 0.0 TENS PREC CAB POIN 1 TENS 1200 NON_ FIN_TENS FIN_EFFO"; }

// Two entries on SBP: ELS_CAR under the infinite exploitation, and an
// ultimate limit state in an accident; the gross frame or the geometric one.
std::string jeu_calculation_record(const std::string& repere) {
  return "SOLL SP SECT SBP TITR 'Service' REPE " + repere +
         " PREC HYPE POST\n"
         " ETAT ELS CARA SITU INFI POND EFFO G TITR 'G' MY 0.0 FIN_EFFO" + effort_p() + " FIN_ETAT\n"
         " ETAT ELU ACCI SITU ACCI POND EFFO G TITR 'G' MY 0.0 FIN_EFFO" + effort_p() + " FIN_ETAT\n"
         "FIN_SOLL\n";
}

class CalculationRecord : public testing::NoteFolderTest {
 protected:
  void lire(const std::string& repere) {
    run_.reset();
    run_ = std::make_unique<testing::JustificationRun>(
        jeu_calculation_record(repere), dossier_ / "Svg_etude", testing::materiaux_precontrainte() + testing::kPoutreBP);
    ASSERT_FALSE(run_->blocks()) << run_->console();
  }
  static std::int32_t etat(const char* situation, const char* etat_limite) {
    return KVO_GET_NO_ETAT_LIMITE_SC2_MATERIAU("C30P", text::fixed(situation, 32), text::fixed(etat_limite, 32));
  }
  std::unique_ptr<testing::JustificationRun> run_;
};

// A justification keeps the gross frame for each calculation to take from
// its zones, and the block's strains; a design loads in the set's frame and
// with unbounded strains.
TEST_F(CalculationRecord, TheSetsRecordByRequest) {
  lire("BRUT");
  OptionsCalcul options;
  options.deformations_bornees = true;
  options.verifier_pivot_c = true;
  const CalculEntree just = calcul_jeu("SBP", "SP", options, Demande::Justification);
  EXPECT_EQ(just.numero_section, KVO_GET_NUMERO_SC2_SECTION("SBP"));
  EXPECT_EQ(text::trim(just.materiau_principal), "C30P");
  EXPECT_FALSE(just.repere.has_value());
  EXPECT_TRUE(just.options.deformations_bornees);
  EXPECT_TRUE(just.options.verifier_pivot_c);
  EXPECT_EQ(just.prefixe, "Justification impossible");
  EXPECT_TRUE(just.post_tension);
  EXPECT_FALSE(just.phasee);

  lire("GEOM");
  const CalculEntree dime = calcul_jeu("SBP", "SP", options, Demande::Dimensionnement);
  EXPECT_TRUE(dime.repere.has_value());
  EXPECT_FALSE(dime.options.deformations_bornees);
  EXPECT_EQ(dime.prefixe, "Dimensionnement impossible");
}

// The entry's own pair always; the pairs it calculates under by the method:
// its own under weighted laws, the derived ones under the return to state
// zero (instantaneous mode: EXPLOITATION_INFINIE loads in
// EXPLOITATION_SERVICE; an accident is prestressed under
// EXPLOITATION_INFINIE / ELU_DURABLE).
TEST_F(CalculationRecord, EachEntrysPairsByTheMethod) {
  lire("GEOM");
  struct Cas {
    LiaisonCables liaison;
    std::int32_t i;
    const char* propre[2];
    const char* precontrainte[2];
    const char* charge[2];
  };
  const std::vector<Cas> cas = {
      {LiaisonCables::Ponderation, 1, {"EXPLOITATION_INFINIE", "ELS_CAR"}, {"EXPLOITATION_INFINIE", "ELS_CAR"},
       {"EXPLOITATION_INFINIE", "ELS_CAR"}},
      {LiaisonCables::RetourEtatZero, 1, {"EXPLOITATION_INFINIE", "ELS_CAR"}, {"EXPLOITATION_INFINIE", "ELS_CAR"},
       {"EXPLOITATION_SERVICE", "ELS_CAR"}},
      {LiaisonCables::Ponderation, 2, {"ACCIDENT", "ELU_ACCIDENT"}, {"ACCIDENT", "ELU_ACCIDENT"},
       {"ACCIDENT", "ELU_ACCIDENT"}},
      {LiaisonCables::RetourEtatZero, 2, {"ACCIDENT", "ELU_ACCIDENT"}, {"EXPLOITATION_INFINIE", "ELU_DURABLE"},
       {"ACCIDENT", "ELU_ACCIDENT"}},
  };
  for (const Cas& c : cas) {
    OptionsCalcul options;
    options.liaison = c.liaison;
    options.mode_retour = 1;
    const CalculEntree e = calcul_entree(calcul_jeu("SBP", "SP", options, Demande::Justification), c.i);
    const auto verifier = [&](const CoupleEtatLimite& couple, const char* const attendu[2], const char* quoi) {
      EXPECT_EQ(text::trim(couple.LABEL_SITUATION), attendu[0]) << quoi << " " << c.i;
      EXPECT_EQ(text::trim(couple.LABEL_ETAT_LIMITE), attendu[1]) << quoi << " " << c.i;
      EXPECT_EQ(couple.numero_etat_limite, etat(attendu[0], attendu[1])) << quoi << " " << c.i;
    };
    EXPECT_EQ(e.i, c.i);
    EXPECT_EQ(e.nombre_phases, 1);
    verifier(e.propre, c.propre, "propre");
    verifier(e.precontrainte, c.precontrainte, "precontrainte");
    verifier(e.charge, c.charge, "charge");
  }
}

// The announcement before the check comes with the labels alone; that before
// the derived pairs only when they are derived, after the check.
TEST_F(CalculationRecord, AnnouncementsComeInTheirPlace) {
  lire("GEOM");
  for (const LiaisonCables liaison : {LiaisonCables::Ponderation, LiaisonCables::RetourEtatZero}) {
    OptionsCalcul options;
    options.liaison = liaison;
    std::vector<std::string> vus;
    AnnonceEntree annonce;
    annonce.avant_controle = [&](const CalculEntree& c) {
      vus.push_back("controle " + std::string(text::trim(c.propre.LABEL_ETAT_LIMITE)) + " " +
                    std::to_string(c.propre.numero_etat_limite));
    };
    annonce.avant_couples = [&](const CalculEntree& c) {
      vus.push_back("couples " + std::to_string(c.propre.numero_etat_limite));
    };
    calcul_entree(calcul_jeu("SBP", "SP", options, Demande::Justification), 1, annonce);
    const std::string numero = std::to_string(etat("EXPLOITATION_INFINIE", "ELS_CAR"));
    if (liaison == LiaisonCables::Ponderation) {
      EXPECT_EQ(vus, (std::vector<std::string>{"controle ELS_CAR 0"}));
    } else {
      EXPECT_EQ(vus, (std::vector<std::string>{"controle ELS_CAR 0", "couples " + numero}));
    }
  }
}

}  // namespace
}  // namespace kvo
