// The MATE BETO block and its SITU sub-blocks: what the data may give, and
// every message of a refusal.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "materials/concrete_test_support.h"
#include "protocol/protocol_context.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// The block with the attributes, and a SITU sub-block when given.
std::string bloc(const std::string& attributs, const std::string& situ = "") {
  // FCK and PREC are already given, so attributs must not repeat them. The attributes are placed
  // before SITU because the material's attributes are no longer accepted after a situation.
  std::string d = "MATE BETO B TITR 'x' FCK 30 PREC NON " + attributs + "\n";
  if (!situ.empty()) d += "SITU " + situ + " FIN_SITU\n";
  return d + "FIN_MATE FIN_\n";
}

// Shortcut for a construction situation that already has its name and title; corps holds what
// follows them, such as laws, parameters or weighting.
std::string situ(const std::string& corps) { return bloc("", "CONS TITR 's' " + corps); }

struct Cas {
  std::string donnees;
  std::string message;  // the item line's text; empty when accepted
};

// Runs each case on fresh data, since every case defines the same material B and a second
// definition of a name is an error.
void verifier(const std::vector<Cas>& cas) {
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run(c.donnees);
    const bool erreur = run.blocks();
    if (c.message.empty()) {
      EXPECT_FALSE(erreur) << c.donnees << run.console();
      // An accepted block ends with five situations, whether the data gave one or none: those not
      // given are completed.
      EXPECT_EQ(VECTOR_NOMBRE(materiau_beton("B").m_les_situations), 5) << c.donnees;
      continue;
    }
    EXPECT_TRUE(erreur) << c.donnees;
    // Looks for the expected line among the others, so a case may raise further messages without
    // failing. The line must reach both the console and the error file.
    EXPECT_TRUE(contient_ligne(run.console(), "      - " + c.message)) << c.donnees << "\n" << run.console();
    EXPECT_TRUE(contient_ligne(run.error_file(), "      - " + c.message)) << c.donnees;
  }
}

// FCK is accepted up to 90 included and RAYO up to 10 included. 0.01D0 passes where 0.01 fails
// because the threshold is the single-precision value, about 0.0099999998, and the double lies
// just above it. A SITU closes the material's attributes: FCK must come before it, and a HUMI
// after it is reported as a repetition although the data give it once.
TEST(ConcreteBlock, MaterialAttributes) {
  verifier({
      {bloc("HUMI 50"), ""},
      {bloc("HUMI 100"), ""},
      {bloc("HUMI 49.9"), " Attribut humidite incorrect : <= 50 ou > 100"},
      {bloc("HUMI 101"), " Attribut humidite incorrect : <= 50 ou > 100"},
      // A real of the data is single precision: 0.01 is the threshold itself.
      {bloc("RAYO 0.01"), " Attribut rayon moyen incorrect : <=0.01 ou > 10"},
      {bloc("RAYO 0.01D0"), ""},
      {bloc("RAYO 10"), ""},
      {bloc("RAYO 10.5"), " Attribut rayon moyen incorrect : <=0.01 ou > 10"},
      {"MATE BETO B TITR 'x' FCK 0 PREC NON FIN_MATE FIN_", " Attribut FCK incorrect : <=0"},
      {"MATE BETO B TITR 'x' FCK -5 PREC NON FIN_MATE FIN_", " Attribut FCK incorrect : <=0"},
      {"MATE BETO B TITR 'x' FCK 89 PREC NON FIN_MATE FIN_", ""},
      {"MATE BETO B TITR 'x' FCK 90 PREC NON FIN_MATE FIN_", ""},
      {"MATE BETO B TITR 'x' FCK 91 PREC NON FIN_MATE FIN_", " Attribut FCK incorrect : > 90"},
      {bloc("CIME NORMAL"), " Mot clef  NORM incorrect dans ce contexte"},
      {bloc("SECT PIEUX"), ""},
      {bloc("EXPO XD12"), " Mot clef  XD12 incorrect dans ce contexte"},
      {bloc("FATI COMP PEUT"), " Mot clef  PEUT incorrect dans ce contexte"},
      {bloc("HUMI 60 HUMI 70"), "Repetition interdite du mot clef:HUMI"},
      {bloc("", "CONS TITR 's'") + "", ""},
      {"MATE BETO B TITR 'x' SITU CONS TITR 's' FIN_SITU FCK 30 FIN_MATE FIN_",
       "FCK doit etre renseigne avant l'option Situation"},
      {"MATE BETO B TITR 'x' FCK 30 SITU CONS TITR 's' FIN_SITU HUMI 60 FIN_MATE FIN_",
       "Repetition interdite du mot clef:HUMI"},
      {"MATE BETO B TITR 'x' FCK 30 PREC NON XYZ FIN_MATE FIN_", " Mot clef  XYZ  incorrect dans ce contexte"},
  });
}

// Both SANS and AVEC are subject to the two conditions. TYPE SANS alone fails because the default
// cement is class N, while TYPE AVEC CIME R passes with the default humidity of 70. 80 itself is
// accepted and 85 is not, with or without a SITU sub-block.
TEST(ConcreteBlock, HighPerformanceConcreteNeedsClassRCementAndDryAir) {
  verifier({
      {bloc("TYPE SANS CIME R HUMI 80"), ""},
      {bloc("TYPE AVEC CIME R"), ""},
      {bloc("TYPE SANS"), "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R"},
      {bloc("TYPE AVEC CIME S"), "Coefficient_fluage_BHP :Le type de ciment recommande pour les BHP est la classe R"},
      {bloc("TYPE SANS CIME R HUMI 85"),
       "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80"},
      {bloc("TYPE SANS CIME R HUMI 85", "CONS TITR 's'"),
       "Coefficient_fluage_BHP :La valeur d'humidite relative max pour le cas des BHP est 80"},
  });
}

// The order inside SITU matters: the situation's name, then the ELU and ELS laws, then PARA. A
// coefficient must match the law in force, which is by default the parabola for ELU and the linear
// law for ELS; COEF ELU BILI therefore needs ELU BILI before it. Repetitions are detected across
// two PARA sub-blocks of one situation, not just within one. POND accepts both 0 and 1, whereas
// EQUI must be strictly positive.
TEST(ConcreteBlock, SituationSubBlock) {
  verifier({
      {bloc("", "TITR 's' CONS"), "situation incorrectement definie"},
      {bloc("", "CONS ACCI TITR 's'"), "Repetition interdite du mot clef:ACCI"},
      {bloc("", "EXPL TITR 's'"), " Mot clef  TITR incorrect dans ce contexte"},
      {bloc("", "PARA ALPH 1 FIN_PARA CONS TITR 's'"),
       "La Situation de projet doit etre renseignee avant de définir les parametres avances"},
      {situ("PARA ALPH 1 FIN_PARA ELU BILI"), " L'option ELU doit preceder la definition des parametres"},
      {situ("PARA ALPH 1 FIN_PARA ELS PARA"), " L'option ELS doit preceder la definition des parametres"},
      {situ("PARA COEF ELU BILI PART 1.4 FIN_PARA"), " Incompatibite avec le type de loi ELU"},
      {situ("ELU BILI PARA COEF ELU BILI PART 1.4 FIN_PARA"), ""},
      {situ("PARA COEF ELS PARA QUAS 0.5 FIN_PARA"), " Incompatibite avec le type de loi ELS"},
      {situ("PARA COEF ELS QUAS ENRO 0.5 FIN_PARA"), "Attribut ENROBAGE incorrect pour un béton non précontraint"},
      {situ("PARA DEGR ELU PARA LOI 1 FIN_PARA"), "Valeur degre DEGR incorrect : <=1"},
      {situ("PARA DEGR ELU PARA LOI 1.5 FIN_PARA"), ""},
      {situ("PARA ALPH -0.1 FIN_PARA"), "Valeur attribut ALPH incorrecte:  <0"},
      {situ("PARA COEF ELU PARA PART 1.4 FIN_PARA PARA COEF ELU PARA PART 1.3 FIN_PARA"),
       "Repetition interdite du mot clef:COEF_ELU_PARA_PART"},
      {situ("PARA COEF ELS CARA TRAC 1 COEF ELS CARA TRAC 1 FIN_PARA"),
       "Repetition interdite du mot clef:COEF_ELS_CARA_TRAC"},
      {situ("PARA COEF ELS XXXX COMP 1 FIN_PARA"), " Mot clef  COEF_ELS _XXXX_COMP incorrect dans ce contexte"},
      {situ("POND 0"), ""},
      {situ("POND 1"), ""},
      {situ("POND 1.5"), " Attribut ponderation incorrect : <0 ou >1"},
      {situ("ELS EQUI 0"), " Le Coefficient d equivalence doit etre superieur a zero"},
      {situ("ELS EQUI 15"), ""},
      {bloc("", "CONS"), "Titre: non renseigne(e)"},
      {bloc("", "TITR 's'"), "la Situation de projet doit etre renseignee"},
  });
}

TEST(ConcreteBlock, PondIsRefusedUnderReturnToStateZero) {
  reset_all();
  // The options are set after reset_all and before the block is read, so that they are in force
  // when POND is decoded.
  protocol().GLO_OPTION_RETOUR_ETAT_0 = true;
  protocol().GLO_OPTION_PONDERATION = false;
  // 0.5 lies within the accepted range of 0 to 1, so the refusal can only come from the option.
  MaterialsRun run(situ("POND 0.5"));
  EXPECT_TRUE(run.blocks());
  EXPECT_TRUE(
      contient_ligne(run.console(), "      -  La ponderation ne peut être modifiee en cas de retour  a l'etat 0"))
      << run.console();
}

// These values pass the checks made while the keywords are read and fail when the law is built. A
// degree of 1.2 is above 1 but outside [1.4, 2]; ALPH 0 is not negative but gives a zero stress; a
// rupture strain of 0.001 falls below the peak strain. The message then names the law and the
// situation instead of the keyword.
TEST(ConcreteBlock, DataTheEngineWouldRefuseAreCommandErrors) {
  // Shared middle part of the messages; the law's name goes before it and the reason after it.
  const std::string loi_cons = " de la situation CONSTRUCTION : ";
  verifier({
      {situ("PARA DEGR ELU PARA LOI 1.2 FIN_PARA"), " Loi ELU_DURABLE" + loi_cons + "degre hors de [1.4 , 2]"},
      {situ("PARA DEGR ELU PARA LOI 2.5 FIN_PARA"), " Loi ELU_DURABLE" + loi_cons + "degre hors de [1.4 , 2]"},
      {situ("ELS PARA PARA DEGR ELS PARA LOI 1 FIN_PARA"), " Loi ELS_QP" + loi_cons + "degre hors de [1.4 , 2]"},
      {situ("ELS PARA PARA DEGR ELS PARA LOI 1.5 FIN_PARA"), ""},
      // 1.4 read in single precision (1.39999998) is the lower end met;
      // 1.3999 lies below it.
      {situ("ELS PARA PARA DEGR ELS PARA LOI 1.4 FIN_PARA"), ""},
      {situ("ELS PARA PARA DEGR ELS PARA LOI 1.3999 FIN_PARA"), " Loi ELS_QP" + loi_cons + "degre hors de [1.4 , 2]"},
      {situ("ELS PARA PARA DEGR ELS PARA LOI 1.4D0 FIN_PARA"), ""},
      {situ("PARA ALPH 0 FIN_PARA"), " Loi ELU_DURABLE" + loi_cons + "contrainte <= 0 ou infinie"},
      {situ("PARA COEF ELU PARA PART 0 FIN_PARA"), " Loi ELU_DURABLE" + loi_cons + "contrainte <= 0 ou infinie"},
      {situ("ELU BILI PARA COEF ELU BILI PART 0 FIN_PARA"),
       " Loi ELU_DURABLE" + loi_cons + "contrainte <= 0 ou infinie"},
      {situ("PARA DEFO ELU PARA RUPT 0.001 FIN_PARA"), " Loi ELU_DURABLE" + loi_cons + "deformations non croissantes"},
      {situ("PARA COEF ELS QUAS COMP 0 COEF ELS QUAS TRAC 0 FIN_PARA"),
       " Loi ELS_QP_NF" + loi_cons + "bornes non croissantes"},
      {situ("ELU BILI PARA DEFO ELU BILI RUPT 0.001 FIN_PARA"),
       "Kvo_Creer_Loi_beton_bilineaire_EC_ELU :La deformation de rupture doit etre superieure e la deformation de "
       "pic"},
  });
}

// An error in one law does not discard the situation. The ultimate law is missing, but the
// serviceability laws are still built, so code that runs after an error must test for a limit
// state before using it.
TEST(ConcreteBlock, RefusedLawLeavesNoLimitState) {
  MaterialsRun run(situ("PARA ALPH 0 FIN_PARA"));
  EXPECT_TRUE(run.blocks());
  const KVO_SITUATION_BETON_EC& s = situation_beton("B", "CONSTRUCTION");
  EXPECT_FALSE(s.EXISTE_ETAT_LIMITE("ELU_DURABLE"));
  EXPECT_TRUE(s.EXISTE_ETAT_LIMITE("ELS_CAR_NF"));
}

// The three missing attributes are listed in one run rather than one at a time.
TEST(ConcreteBlock, MissingAttributesAreReportedTogether) {
  MaterialsRun run("MATE BETO B FIN_MATE FIN_");
  EXPECT_TRUE(run.blocks());
  for (const char* nom : {"Titre", "FCK", "PRECONTRAINT"})
    EXPECT_TRUE(contient_ligne(run.console(), std::string("      - ") + nom + ": non renseigne(e)")) << nom;
  // No situation is completed for a material whose attributes are incomplete.
  EXPECT_EQ(VECTOR_NOMBRE(materiau_beton("B").m_les_situations), 0);
}

// The titles differ, but a situation is identified by its kind, so the second CONS is refused.
TEST(ConcreteBlock, TwoConstructionSituations) {
  MaterialsRun run(
      "MATE BETO B TITR 'x' FCK 30 SITU CONS TITR 'a' FIN_SITU SITU CONS TITR 'b' FIN_SITU FIN_MATE FIN_");
  EXPECT_TRUE(run.blocks());
  EXPECT_TRUE(contient_ligne(run.console(), "      - Situation deja definie")) << run.console();
}

// PREC is left out and the block is still accepted as reinforced concrete. In the previous test
// but one, a block without any SITU has PRECONTRAINT reported as missing.
TEST(ConcreteBlock, SituationGivenFirstKeepsItsOrderAndNoPrecMeansReinforced) {
  MaterialsRun run("MATE BETO B TITR 'x' FCK 30 SITU CONS TITR 'c' FIN_SITU FIN_MATE FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  // Expected ranks from 1 to 5: the situation of the data comes first and the four completed ones
  // follow.
  const std::vector<std::string> ordre = {"CONSTRUCTION", "EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "SEISME",
                                          "ACCIDENT"};
  for (std::size_t i = 0; i < ordre.size(); ++i)
    EXPECT_EQ(situation_beton("B", ordre[i]).GET_NUMERO_ORDRE_SITUATION(), static_cast<std::int32_t>(i + 1));
  EXPECT_EQ(materiau_beton("B").GET_TYPE_MATERIAU(), BETON_ARME);
  // Titles are stored padded with blanks, hence the trim before comparing.
  EXPECT_EQ(text::trim_right(situation_beton("B", "CONSTRUCTION").GET_TITRE_SITUATION()), "c");
}

TEST(ConcreteBlock, WrongEndWordsStopTheRun) {
  // The first text closes MATE with FIN_SITU, the second closes PARA with FIN_SITU. Each level
  // accepts its own closing word only.
  for (const std::string& donnees : {std::string("MATE BETO B TITR 'x' FCK 30 PREC NON FIN_SITU FIN_"),
                                     std::string("MATE BETO B TITR 'x' FCK 30 PREC NON SITU CONS TITR 's' PARA ALPH 1 FIN_SITU FIN_MATE FIN_")}) {
    reset_all();
    MaterialsRun run(donnees);
    EXPECT_RUN_STOP(run.blocks(), EXIT_STOP_CODE_1);
    // Only the common start of the expected word is searched, since it differs between the two
    // texts.
    EXPECT_NE(run.console().find("Attendu : FIN_"), std::string::npos) << run.console();
  }
}

// ELS PARA is given before the coefficient so that the serviceability law is curved; the strain
// checked at the end depends on that parabola.
TEST(ConcreteBlock, PrestressedConcreteOfTheExample) {
  MaterialsRun run(
      "MATE BETO B35P TITR 'Beton precontraint C35/45' FCK 35 PREC OUI CIME R EXPO XC3\n"
      "  SITU CONS TITR 'Phase de construction' ELS PARA PARA COEF ELS QUAS COMP 0.5 FIN_PARA FIN_SITU\n"
      "FIN_MATE FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  EXPECT_EQ(materiau_beton("B35P").GET_TYPE_MATERIAU(), BETON_PRECONTRAINT);
  const KVO_SITUATION_BETON_EC& s = situation_beton("B35P", "CONSTRUCTION");
  EXPECT_EQ(s.GET_NUMERO_ORDRE_SITUATION(), 1);
  // 0.5 fck reached where 1 - (1 - e/0.002)^2 = 0.5.
  EXPECT_TRUE(Proche(bornes(3004).haute, 5.857865e-4));
}

TEST(ConcreteBlock, NameAlreadyDefined) {
  // kBetonC30 already defines B30, and the second block reuses the name with otherwise valid data.
  MaterialsRun run(std::string(kBetonC30) + "MATE BETO B30 TITR 'x' FCK 25 PREC NON FIN_MATE FIN_");
  EXPECT_TRUE(run.blocks());
  EXPECT_TRUE(contient_ligne(run.console(), "      -  Materiau deja defini : " + text::fixed("B30", 32)))
      << run.console();
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

// Each situation keeps a pointer to its material. If a copy took these pointers unchanged, its
// situations would still refer to the source and read the wrong attributes.
TEST(ConcreteBlock, CopyOfAConcreteOwnsSituationsThatReferToIt) {
  MaterialsRun run(std::string(kBetonC30) + "FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  const KVO_MATERIAU_BETON_EC copie = materiau_beton("B30");
  for (std::int32_t i = 1; i <= 5; ++i) {
    // The list holds its elements under a more general type; the cast relies on a concrete
    // material containing concrete situations only.
    const auto& s = static_cast<const KVO_SITUATION_BETON_EC&>(*copie.m_les_situations.element(i));
    EXPECT_EQ(s.materiau_beton(), &copie) << i;
  }
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

// Options have usable defaults from construction, whereas coefficients and strains start as not
// given. That marker is what lets the later completion fill in a value without replacing one from
// the data.
TEST(ConcreteBlock, NewRecordsHoldTheirDefaults) {
  const KVO_MATERIAU_BETON_EC m;
  EXPECT_EQ(m.type_ciment, CIMENT_N);
  EXPECT_EQ(m.type_beton, BETON_ORDINAIRE);
  EXPECT_EQ(m.humidite_relative, 70.0);
  EXPECT_EQ(m.rayon_moyen, 0.25);
  EXPECT_EQ(m.classe_exposition, EXPOSITION_X0);
  EXPECT_FALSE(m.precontraint);
  EXPECT_TRUE(m.fatigue_compression);
  EXPECT_TRUE(m.fatigue_traction);
  EXPECT_EQ(m.GET_CATEGORIE_ZONE_SECTION(), SECTION_NORMALE);
  const KVO_SITUATION_BETON_EC s;
  EXPECT_EQ(s.type_loi_els, LOI_TYPE_LINEAIRE);
  EXPECT_EQ(s.type_loi_elu, LOI_TYPE_PARABOLE);
  EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(s.coef_elu_partiel));
  EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(s.deformation_pivot_c));
  // Limit states appear when a block is read, not when the record is created.
  EXPECT_EQ(s.NB_ETAT_LIMITE_SITUATION(), 0);
}

// Long forms such as HUMIDITE, RAYON and FIN_MATERIAU work like the short ones. NORMAL is valid
// after TYPE although it is refused after CIME.
TEST(ConcreteBlock, WordsOfTheAttributes) {
  MaterialsRun run(
      "MATE BETO B TITR 'x' FCK 30 PREC NON FATI COMP NON CIME S TYPE NORMAL SECT PIEUX EXPO XS3 "
      "HUMIDITE 60 RAYON 0.5 FIN_MATERIAU FIN_");
  ASSERT_FALSE(run.blocks()) << run.console();
  const KVO_MATERIAU_BETON_EC& m = materiau_beton("B");
  // FATI COMP NON switches off compression alone; traction keeps its default.
  EXPECT_FALSE(m.fatigue_compression);
  EXPECT_TRUE(m.fatigue_traction);
  EXPECT_EQ(m.type_ciment, CIMENT_S);
  EXPECT_EQ(m.type_beton, BETON_ORDINAIRE);
  EXPECT_EQ(m.GET_CATEGORIE_ZONE_SECTION(), SECTION_PIEU);
  EXPECT_EQ(m.classe_exposition, 11);
  EXPECT_EQ(m.humidite_relative, 60.0);
  EXPECT_EQ(m.rayon_moyen, 0.5);
  // The situations' property objects copy the material's options.
  const KVO_SITUATION_BETON_EC& s = situation_beton("B", "ACCIDENT");
  // The copy means that changing the material afterwards would not by itself update the
  // situations.
  EXPECT_EQ(s.beton_ec.type_ciment, CIMENT_S);
  EXPECT_EQ(s.beton_ec.rayon_moyen, 0.5);
  EXPECT_FALSE(EST_RENSEIGNE_DOUBLE(s.age_etude));  // long term under weighted laws
  EXPECT_EQ(s.ponderation_lois_CT_LT, 0.25);
}

}  // namespace
}  // namespace kvo::testing
