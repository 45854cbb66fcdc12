// The material base: its situations (append, last, searches, the check of
// repeated codes), the typed reference and the name search.
#include "materials/material.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/stop.h"
#include "core/text.h"
#include "materials/materials_test_support.h"
#include "materials/situation_codes.h"
#include "support/capture.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// A concrete kind for the KVO_BETON defaults.
class TestConcrete : public ClonableElement<TestConcrete, KVO_BETON> {
 public:
  // The overrides do nothing because the tests build this kind directly and neither read it from
  // data nor list it. It exists to make the concrete base instantiable.
  void DECODER(bool& /*erreur*/) override {}
  void EDITER() override {}
};

// The identity is set before any situation is added, since `add_situation` copies title, name and
// number into the situation at that moment. A later change here would not reach situations already
// stored.
TestMaterial materiau_nomme(std::string_view nom) {
  TestMaterial m;
  m.SET_NOM_MATERIAU(nom);
  m.SET_TITRE_MATERIAU("titre");
  m.SET_NUMERO_MATERIAU_SC2(4);
  return m;
}

TEST(Material, NewMaterialHoldsNothing) {
  CapturedRun capture;
  TestConcrete b;
  EXPECT_EQ(b.GET_CATEGORIE_ZONE_SECTION(), 1);
  EXPECT_EQ(b.GET_TITRE_MATERIAU(), text::fixed("N_R", 80));
  EXPECT_EQ(b.GET_NOM_MATERIAU(), text::fixed("N_R", 32));
  EXPECT_EQ(b.GET_NUMERO_MATERIAU_SC2(), HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_EQ(b.GET_TYPE_MATERIAU(), HUGE_NON_RENSEIGNE<std::int32_t>);
  EXPECT_EQ(b.GET_FCK(), HUGE_NON_RENSEIGNE<double>);
  EXPECT_EQ(VECTOR_NOMBRE(b.m_les_situations), 0);
  // With no situations, the searches answer null or false and write nothing. Only the access to
  // the last situation, which has no value to return, stops the run further down.
  EXPECT_EQ(b.GET_PT_SITUATION_MATERIAU("SEISME"), nullptr);
  EXPECT_FALSE(b.EXISTE_LABEL_SITUATION_MATERIAU("SEISME"));
  for (std::int32_t code = 1; code <= 5; ++code)
    EXPECT_FALSE(b.EXISTE_TYPE_SITUATION_MATERIAU(code));
  EXPECT_FALSE(b.EXISTE_ETAT_LIMITE_SITUATION_MATERIAU("SEISME", "ELU_DURABLE"));
  bool erreur = false;
  // The check of an empty list is no error and leaves the flag alone.
  b.CONTROLE_SITUATIONS_MATERIAU(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(capture.console(), "");
  EXPECT_RUN_STOP(b.POINTER_SITUATION_MATERIAU_DERNIER(), EXIT_ABNORMAL);
  b.SET_FCK(30.0);
  EXPECT_EQ(b.GET_FCK(), 30.0);
}

TEST(Material, SituationsAreFoundByCodeByLabelAndByLimitState) {
  TestMaterial m = materiau_nomme("B1");
  m.add_situation(CONSTRUCTION);
  m.add_situation(SEISME);
  EXPECT_TRUE(m.EXISTE_TYPE_SITUATION_MATERIAU(CONSTRUCTION));
  EXPECT_TRUE(m.EXISTE_TYPE_SITUATION_MATERIAU(SEISME));
  EXPECT_FALSE(m.EXISTE_TYPE_SITUATION_MATERIAU(ACCIDENT));
  // The label is found in its padded form as well as in the short one.
  EXPECT_TRUE(m.EXISTE_LABEL_SITUATION_MATERIAU(text::fixed("SEISME", 32)));
  EXPECT_FALSE(m.EXISTE_LABEL_SITUATION_MATERIAU("ACCIDENT"));
  EXPECT_TRUE(m.EXISTE_ETAT_LIMITE_SITUATION_MATERIAU("SEISME", "ELU_DURABLE"));
  // The answer is false for two different reasons: here the situation exists without that limit
  // state, on the next line the situation itself is missing.
  EXPECT_FALSE(m.EXISTE_ETAT_LIMITE_SITUATION_MATERIAU("SEISME", "ELS_QP"));
  EXPECT_FALSE(m.EXISTE_ETAT_LIMITE_SITUATION_MATERIAU("ACCIDENT", "ELU_DURABLE"));
  const KVO_SITUATION_MATERIAU* s = m.GET_PT_SITUATION_MATERIAU("SEISME");
  ASSERT_NE(s, nullptr);
  // The order number is the count of situations when this one was added, so the second gets 2.
  EXPECT_EQ(s->GET_NUMERO_ORDRE_SITUATION(), 2);
  // SEISME has code 5 and ELU_DURABLE is 10 within the situation: 5 x 1000 + 10 = 5010.
  EXPECT_EQ(s->GET_NUMERO_ETAT_LIMITE_SC2("ELU_DURABLE"), 5010);
  EXPECT_EQ(s->GET_NOM_MATERIAU(), text::fixed("B1", 32));
  EXPECT_EQ(s->GET_NUMERO_MATERIAU_SC2(), 4);
}

// Appending does not refuse a repeated label; that is the task of `CONTROLE_SITUATIONS_MATERIAU`.
// Until it runs, a search by label must answer the situation added first.
TEST(Material, TwoSituationsOfOneLabelAnswerTheFirst) {
  TestMaterial m = materiau_nomme("B1");
  m.add_situation(ACCIDENT).SET_TITRE_SITUATION("premiere");
  m.add_situation(ACCIDENT).SET_TITRE_SITUATION("seconde");
  EXPECT_EQ(text::trim_right(m.GET_PT_SITUATION_MATERIAU("ACCIDENT")->GET_TITRE_SITUATION()),
            "premiere");
}

TEST(Material, RepeatedCodesAreReportedPairByPairUnderOneHeader) {
  CapturedRun capture;
  TestMaterial m = materiau_nomme("B1");
  // Three equal codes form the pairs 1-2, 1-3 and 2-3, hence three identical lines. The SEISME
  // added next pairs with none of them and adds no line.
  for (int i = 0; i < 3; ++i) m.add_situation(CONSTRUCTION);
  m.add_situation(SEISME);
  bool erreur = false;
  m.CONTROLE_SITUATIONS_MATERIAU(erreur);
  EXPECT_TRUE(erreur);
  // The label follows "projet" without a blank; the comparison is exact, so this spacing is part
  // of what is checked.
  const std::string ligne = "      - Repetition de la situation de projetCONSTRUCTION";
  const std::vector<std::string> attendu = {" Erreur de commande : ", ligne, ligne, ligne};
  EXPECT_EQ(lignes(capture.console()), attendu);
  EXPECT_EQ(lignes(capture.error_file()), attendu);
}

TEST(Material, DistinctCodesLeaveTheFlagAsItWas) {
  TestMaterial m = materiau_nomme("B1");
  for (std::int32_t code = 1; code <= 5; ++code) m.add_situation(code);
  // A flag already true on entry must stay true: the check may raise an error but must not clear
  // one found earlier.
  for (const bool avant : {false, true}) {
    CapturedRun capture;
    bool erreur = avant;
    m.CONTROLE_SITUATIONS_MATERIAU(erreur);
    EXPECT_EQ(erreur, avant);
    EXPECT_EQ(capture.console(), "");
  }
}

TEST(Material, OnlyTheStoredSituationChangesThroughTheLastReference) {
  TestMaterial m = materiau_nomme("B1");
  TestSituation a_moi;
  a_moi.SET_TITRE_SITUATION("avant");
  // Appending stores a copy. From here on, changes to the caller's object and to the stored one
  // must not reach each other.
  m.AJOUTER_SITUATION_MATERIAU(a_moi);
  a_moi.SET_TITRE_SITUATION("change chez l appelant");
  EXPECT_EQ(text::trim_right(m.POINTER_SITUATION_MATERIAU_DERNIER().GET_TITRE_SITUATION()),
            "avant");
  m.POINTER_SITUATION_MATERIAU_DERNIER().SET_TITRE_SITUATION("change dans le materiau");
  EXPECT_EQ(text::trim_right(
                KVO_PT_SITUATION_MATERIAU(*m.m_les_situations.element(1)).GET_TITRE_SITUATION()),
            "change dans le materiau");
  // The link to the material is set on the stored copy; the caller's object still belongs to none.
  EXPECT_EQ(a_moi.material(), nullptr);
}

TEST(Material, StoredSituationsKnowTheirMaterialAndACopyKeepsThatTrue) {
  TestMaterial m = materiau_nomme("B1");
  m.add_situation(SEISME);
  m.add_situation(ACCIDENT);
  // Both the last and an earlier situation are checked, since appending the second must not leave
  // the first with a stale link.
  EXPECT_EQ(m.POINTER_SITUATION_MATERIAU_DERNIER().material(), &m);
  EXPECT_EQ(m.GET_PT_SITUATION_MATERIAU("SEISME")->material(), &m);
  // The registry keeps its own copy of a material: its situations must
  // refer to that copy, never to the material copied.
  const std::unique_ptr<UEF_VECTOR_ELEMENT> copie = m.clone();
  KVO_MATERIAU& autre = KVO_PT_MATERIAU(*copie);
  // A plain member-wise copy would keep the old address in each situation, which would dangle once
  // the original material is destroyed.
  EXPECT_EQ(autre.GET_PT_SITUATION_MATERIAU("SEISME")->material(), &autre);
  EXPECT_EQ(autre.GET_PT_SITUATION_MATERIAU("ACCIDENT")->material(), &autre);
  TestMaterial affecte;
  // Assignment is a separate path from cloning and has to set the links again as well.
  affecte = m;
  EXPECT_EQ(affecte.GET_PT_SITUATION_MATERIAU("ACCIDENT")->material(), &affecte);
}

TEST(Material, ASituationOfAnotherKindStopsInTheContainer) {
  TestMaterial m = materiau_nomme("B1");
  // Creating the vector with a `TestSituation` model fixes the accepted type beforehand, so the
  // other kind is refused by the container itself, with its own message and exit code.
  VECTOR_CREER(m.m_les_situations, "B1_m_les_situations", TestSituation{});
  CapturedRun capture;
  EXPECT_RUN_STOP(m.AJOUTER_SITUATION_MATERIAU(OtherSituation{}), EXIT_ABNORMAL);
  EXPECT_NE(capture.console().find("Vector_Ajouter : element de type incorrect pour :"),
            std::string::npos)
      << capture.console();
}

TEST(Material, NameSearchComparesWholeNamesCaseIncluded) {
  UEF_VECTOR materiaux;
  // A vector that was never created answers null, the same as a name that is not found.
  EXPECT_EQ(GET_PT_MATERIAU_NOM(materiaux, "B1"), nullptr);
  // The last argument makes the vector heterogeneous, as the registry is, so that materials of
  // different kinds could share it.
  VECTOR_CREER(materiaux, "materiaux", TestMaterial{}, std::nullopt, true);
  VECTOR_AJOUTER(materiaux, materiau_nomme("A"));
  VECTOR_AJOUTER(materiaux, materiau_nomme(text::fixed("B1", 32)));
  VECTOR_AJOUTER(materiaux, materiau_nomme("B1"));
  // Elements 2 and 3 carry the same name, one given padded and one short; the search answers the
  // first of them.
  EXPECT_EQ(GET_PT_MATERIAU_NOM(materiaux, "B1"), materiaux.element(2));
  EXPECT_EQ(GET_PT_MATERIAU_NOM(materiaux, "B1      "), materiaux.element(2));
  EXPECT_EQ(GET_PT_MATERIAU_NOM(materiaux, "b1"), nullptr);
  // "B" is shorter and "B12" longer than the stored name, so a prefix match in either direction
  // would show here.
  EXPECT_EQ(GET_PT_MATERIAU_NOM(materiaux, "B"), nullptr);
  EXPECT_EQ(GET_PT_MATERIAU_NOM(materiaux, "B12"), nullptr);
}

TEST(Material, TypedReferenceAcceptsEveryMaterialKindOnly) {
  TestMaterial m;
  TestConcrete b;
  EXPECT_EQ(&KVO_PT_MATERIAU(m), &m);
  EXPECT_EQ(&KVO_PT_MATERIAU(b), &b);
  CapturedRun capture;
  TestSituation s;
  // A situation is a vector element too, but not a material: the conversion checks the type at run
  // time and stops instead of returning a wrong reference.
  EXPECT_RUN_STOP(KVO_PT_MATERIAU(s), EXIT_STOP_CODE_1);
  EXPECT_TRUE(contient_ligne(capture.console(), " Kvo_Pt_Materiau : Cas impossible"));
  // A vector holding something else than materials stops the name search.
  UEF_VECTOR autres;
  VECTOR_AJOUTER(autres, s);
  // The search converts the elements it compares through the same typed reference, so a foreign
  // element stops it and is not skipped.
  EXPECT_RUN_STOP(GET_PT_MATERIAU_NOM(autres, "B1"), EXIT_STOP_CODE_1);
}

}  // namespace
}  // namespace kvo::testing
