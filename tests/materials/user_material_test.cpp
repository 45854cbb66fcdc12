// The MATE SPEC block: every message of its decoding, the limit states its
// law keywords make, the laws as the engine holds them (stresses worked by
// hand from the polynomials), the laws refused before the engine, and the
// note entry.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "core/stop.h"
#include "materials/concrete_test_support.h"
#include "materials/note_support.h"
#include "materials/user_material.h"
#include "report/note_writer.h"
#include "support/text_checks.h"

namespace kvo::testing {
namespace {

// The error lines of the messages: the head once, then one item each. A
// repetition of a text attribute (TITR) is indented two more blanks.
constexpr std::string_view kRepetitionTexte = "  Repetition interdite du mot clef:";
// Builds the whole list that the console and the error file are compared with, so the order of the
// messages counts. A TITR repetition is known by the two blanks that begin its text: substr(2)
// drops them and eight blanks stand before the dash instead of six. "Repetition interdite du mot
// clef:MIN" has no leading blanks and is laid out like the other items.
std::vector<std::string> lignes_erreur(const std::vector<std::string>& messages) {
  std::vector<std::string> out = {" Erreur de commande :"};
  for (const std::string& m : messages)
    out.push_back(m.starts_with(kRepetitionTexte) ? "        - " + m.substr(2) : "      - " + m);
  return out;
}

// A situation_user_material sub-block of the code words with the title and the body.
std::string situ_user_material(const std::string& corps) { return "SITU " + corps + " FIN_SITU\n"; }

// A law sub-block with its keyword and its body.
std::string loi(const std::string& mot, const std::string& corps) { return mot + " " + corps + " FIN_" + mot + "\n"; }

// The block of LIN1 with a title and the given body.
std::string bloc_user_material(const std::string& corps) { return "MATE SPEC LIN1 TITR 'Materiau lineaire'\n" + corps + "FIN_MATE\n"; }

// The smallest useful law: one interval whose stress is 1000 times the strain, so 0.001 gives 1.0.
// Tests use it when the law must be accepted but its shape does not matter.
constexpr const char* kIntervalle = "INTE EPSI 0 A1 1000 FIN_INTE";

// Takes the label first, the reverse of the call below, so that the material can default to LIN1,
// the name bloc_user_material writes. The label is the long one, such as CONSTRUCTION, not the
// code word CONS of the data.
KVO_SITUATION_MATERIAU& situation_user_material(std::string_view label, std::string_view nom = "LIN1") {
  return KVO_GET_PT_SITUATION_MATERIAU(nom, label);
}

// The labels and engine numbers of the situation_user_material's limit states, in order.
struct EtatLu {
  std::string label;
  std::int32_t numero;
  // Lets EXPECT_EQ compare whole vectors, which checks the number of states, their order, their
  // labels and their engine numbers in one go.
  bool operator==(const EtatLu&) const = default;
};
// Reads the states back through the situation's own accessors, which count from 1 up to and
// including the number of states. Trailing blanks of the label are cut so that it compares equal
// to a plain literal.
std::vector<EtatLu> etats_user_material(const KVO_SITUATION_MATERIAU& s) {
  std::vector<EtatLu> out;
  for (std::int32_t i = 1; i <= s.NB_ETAT_LIMITE_SITUATION(); ++i) {
    const KVO_ETAT_LIMITE e = s.GET_ETAT_LIMITE_SITUATION(i);
    out.push_back({std::string(text::trim_right(e.m_le_label)), e.m_le_numero_sc2});
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EtatLu. A failed comparison then shows the label and number of each state.
void PrintTo(const EtatLu& e, std::ostream* os) { *os << e.label << " " << e.numero; }

// Asks the engine, not the decoded material, so it shows whether a law was really handed over. The
// count starts at 0, the value the test of the refused laws expects; degre and statut are only
// there to satisfy the call.
std::int32_t nombre_intervalles(std::int32_t etat, std::int32_t materiau = 1) {
  std::int32_t n = 0;
  std::int32_t degre = 0;
  SC2_STATUT statut;
  SC2_LIRE_DIMS_LOI(materiau, etat, n, degre, statut);
  return n;
}

// ---- Decoding messages ---------------------------------------------------

struct CasMessages {
  // Text of the block without the closing "FIN_", which the loop of the test adds.
  std::string donnees;
  std::vector<std::string> messages;  // the item lines, in order
};

// Each row gives a faulty block and the exact messages expected, with nothing before, between or
// after them. Leading and double blanks inside the texts belong to the messages, since the
// comparison is made on whole lines.
TEST(UserMaterial, MessagesOfTheBlock) {
  // A complete, valid sub-block, so that the row using it without a block title can only be
  // refused for that missing title.
  const std::string s = "SITU EXPL SERV TITR 's' " + loi("ELU", kIntervalle) + " FIN_SITU\n";
  const std::vector<CasMessages> cas = {
      {"MATE SPEC M TITR 'm' FIN_MATE", {" Situation non renseignee"}},
      {"MATE SPEC M " + s + "FIN_MATE", {"Titre: non renseigne(e)"}},
      {"MATE SPEC M FIN_MATE", {"Titre: non renseigne(e)", " Situation non renseignee"}},
      {bloc_user_material(situ_user_material("TITR 's' CONS")), {"situation incorrectement definie"}},
      {bloc_user_material(situ_user_material("ELU")), {"La Situation de projet doit etre choisie avant la definition des lois"}},
      {bloc_user_material(situ_user_material("EXPL PERM")), {" Mot clef  PERM incorrect dans ce contexte"}},
      {bloc_user_material(situ_user_material("EXPL INFI EXPL SERV")),
       {"situation incorrectement definie", "Repetition interdite du mot clef:EXPL"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' " + loi("QUAS", kIntervalle)) + situ_user_material("CONS")), {"Situation deja definie"}},
      // Out of place, the word is refused once, whatever situation_user_material it names.
      {bloc_user_material(situ_user_material("CONS TITR 'a' " + loi("QUAS", kIntervalle)) + situ_user_material("TITR 'b' CONS")),
       {"situation incorrectement definie"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a'")), {"Aucune loi n est definie"}},
      {bloc_user_material(situ_user_material("TITR 'a'")), {"La Situation de projet doit etre definie", "Aucune loi n est definie"}},
      {bloc_user_material(situ_user_material("CONS " + loi("CARA", kIntervalle))), {"Titre: non renseigne(e)"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' TITR 'b'")), {"  Repetition interdite du mot clef:TITR"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU FIN_ELU")), {"Aucun intervalle n est defini"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU MIN 0.001")), {"Valeur attribut MIN  incorrecte >0"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU MAX -0.001")), {"Valeur attribut MAX  incorrecte <0"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU INTE A1 3 FIN_INTE")), {"EPSI: non renseigne(e)"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU MAXI 3")), {" Mot clef  MAXI incorrect dans ce contexte"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU INTE EPSI 0 A00 1")), {" Mot clef  A00  incorrect dans ce contexte"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU MIN -1 MIN -2")), {"Repetition interdite du mot clef:MIN"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU MAX 1 MAX 2")), {"Repetition interdite du mot clef:MAX"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU INTE EPSI 0 EPSI 1")), {"Repetition interdite du mot clef:EPSI"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELU INTE EPSI 0 A0 1 A0 2")), {"Repetition interdite du mot clef:A0"}},
      {bloc_user_material(situ_user_material("CONS TITR 'a' " + loi("ELU", kIntervalle) + " ELU")), {"Repetition interdite du mot clef:ELU"}},
      // ELUS is no law keyword: ELU matches only itself.
      {bloc_user_material(situ_user_material("CONS TITR 'a' ELUS")), {" Mot clef  ELUS incorrect dans ce contexte"}},
      {bloc_user_material("ZZZZ"), {" Mot clef  ZZZZ incorrect dans ce contexte"}},
      {bloc_user_material("TITR 'n'"), {"  Repetition interdite du mot clef:TITR"}},
  };
  for (const CasMessages& c : cas) {
    // Materials are looked up by name through free functions, outside any run object, so each case
    // must start from a cleared state or LIN1 of the row before would still be there.
    reset_all();
    MaterialsRun run(c.donnees + " FIN_");
    // blocks() returns true when a command error was met; lire_et_ouvrir below relies on the
    // opposite value for good data.
    EXPECT_TRUE(run.blocks()) << c.donnees;
    // Both outputs are checked because a message has to reach the screen and the error file in the
    // same form.
    EXPECT_EQ(erreurs_commande(run.console()), lignes_erreur(c.messages)) << c.donnees << "\n" << run.console();
    EXPECT_EQ(erreurs_commande(run.error_file()), lignes_erreur(c.messages)) << c.donnees;
  }
}

// Unlike a law, which any FIN word closes, an interval and the block itself need their exact end
// word. In the second text FIN_SITU has already closed the sub-block, so FIN_SITX is met at block
// level, just as FIN_MATX is in the third.
TEST(UserMaterial, WrongEndWordStopsTheRun) {
  for (const std::string& donnees : {bloc_user_material(situ_user_material("CONS TITR 'a' ELU INTE EPSI 0 FIN_INTX")),
                                     bloc_user_material(situ_user_material("CONS TITR 'a' " + loi("ELU", kIntervalle)) + " FIN_SITX"),
                                     "MATE SPEC LIN1 TITR 'm' " + situ_user_material("CONS TITR 'a' " + loi("ELU", kIntervalle)) +
                                         " FIN_MATX"}) {
    reset_all();
    MaterialsRun run(donnees + " FIN_");
    try {
      // The call must leave by the exception, not by returning a value: these faults end the run,
      // while those of the previous test are only recorded as messages.
      run.blocks();
      ADD_FAILURE() << "no stop: " << donnees;
    } catch (const RunStop& arret) {
      EXPECT_EQ(arret.status(), 1) << donnees;
    }
  }
}

// ---- Situations and limit states -----------------------------------------

TEST(UserMaterial, SituationsAsWrittenWithoutDefaults) {
  // The two situations are written in an order that differs from their type codes (3, then 2), so
  // that the order number and the type cannot be mistaken for one another in the checks below.
  lire_materiaux(bloc_user_material(situ_user_material("CONS TITR 'Chantier' " + loi("QUAS", kIntervalle)) +
            situ_user_material("EXPL INFI TITR 'Long terme' " + loi("CARA", kIntervalle))));
  const KVO_MATERIAU& m = KVO_GET_PT_MATERIAU("LIN1");
  EXPECT_EQ(m.GET_TYPE_MATERIAU(), MATERIAU_GENERIQUE);
  EXPECT_EQ(m.GET_NUMERO_MATERIAU_SC2(), 1);
  // No default situation_user_material is made for the codes not written.
  EXPECT_EQ(VECTOR_NOMBRE(m.m_les_situations), 2);
  const KVO_SITUATION_MATERIAU& c = situation_user_material("CONSTRUCTION");
  // The order number is the rank in the data, counted from 1. The type is a fixed code of the
  // situation, the same 3 that gives the thousands of its engine numbers, as in 3010.
  EXPECT_EQ(c.GET_NUMERO_ORDRE_SITUATION(), 1);
  EXPECT_EQ(c.GET_TYPE_SITUATION_PROJET(), 3);
  EXPECT_EQ(text::trim_right(c.GET_TITRE_SITUATION()), "Chantier");
  // The situation also hands out the title, name and engine number of the material it belongs to,
  // next to its own title "Chantier".
  EXPECT_EQ(text::trim_right(c.GET_TITRE_MATERIAU()), "Materiau lineaire");
  EXPECT_EQ(text::trim_right(c.GET_NOM_MATERIAU()), "LIN1");
  EXPECT_EQ(c.GET_NUMERO_MATERIAU_SC2(), 1);
  const KVO_SITUATION_MATERIAU& i = situation_user_material("EXPLOITATION_INFINIE");
  EXPECT_EQ(i.GET_NUMERO_ORDRE_SITUATION(), 2);
  EXPECT_EQ(i.GET_TYPE_SITUATION_PROJET(), 2);
  // Compares addresses, not contents: the situation must refer back to the stored material itself,
  // and a copy with equal fields would fail. element() counts from 1, so 2 is the infinite-service
  // situation.
  EXPECT_EQ(&KVO_PT_SITUATION_MATERIAU_GENERIQUE(
                *KVO_GET_PT_MATERIAU("LIN1").m_les_situations.element(2)).m_le_materiau(),
            &KVO_GET_PT_MATERIAU("LIN1"));
}

// The keyword ELU gives a different state depending on the situation: ELU_DURABLE under CONS and
// EXPL, ELU_ACCIDENT under ACCI and SEIS. For ACCI, code 4, the number is 4 x 1000 + 11 = 4011.
// The last row writes four laws out of numerical order to show that the states keep the order of
// writing.
TEST(UserMaterial, LimitStatesOfTheLawKeywords) {
  struct Cas {
    std::string mots_situation;
    std::vector<std::string> mots_lois;  // in the order written
    std::string label_situation;
    std::vector<EtatLu> etats;
  };
  // Engine number: 1000 x situation_user_material code + limit-state code (ELS_QP 4,
  // ELS_FRE 5, ELS_CAR 6, ELU_DURABLE 10, ELU_ACCIDENT 11).
  const std::vector<Cas> cas = {
      {"CONS", {"ELU"}, "CONSTRUCTION", {{"ELU_DURABLE", 3010}}},
      {"ACCI", {"ELU"}, "ACCIDENT", {{"ELU_ACCIDENT", 4011}}},
      {"SEIS", {"ELU"}, "SEISME", {{"ELU_ACCIDENT", 5011}}},
      {"EXPL SERV", {"ELU"}, "EXPLOITATION_SERVICE", {{"ELU_DURABLE", 1010}}},
      {"EXPL INFI", {"QUAS"}, "EXPLOITATION_INFINIE", {{"ELS_QP", 2004}}},
      {"EXPL SERV",
       {"CARA", "FREQ", "QUAS", "ELU"},
       "EXPLOITATION_SERVICE",
       {{"ELS_CAR", 1006}, {"ELS_FRE", 1005}, {"ELS_QP", 1004}, {"ELU_DURABLE", 1010}}},
  };
  for (const Cas& c : cas) {
    std::string corps = c.mots_situation + " TITR 's' ";
    for (const std::string& mot : c.mots_lois) corps += loi(mot, kIntervalle);
    lire_materiaux(bloc_user_material(situ_user_material(corps)));
    const KVO_SITUATION_MATERIAU& s = situation_user_material(c.label_situation);
    EXPECT_EQ(etats_user_material(s), c.etats) << corps;
    // kIntervalle has a single interval, so a count of 1 shows that the engine holds a law under
    // exactly this number.
    for (const EtatLu& e : c.etats) EXPECT_EQ(nombre_intervalles(e.numero), 1) << corps << " " << e.label;
  }
}

// ---- Laws as the engine holds them ---------------------------------------

struct PointUserMaterial {
  double epsilon;
  double sigma;
};

// Takes each law through the decoder into the engine and reads back its interval count, stresses,
// bounds and hole type. The coefficients are whole numbers that single precision holds exactly,
// which is why a tolerance of 1e-9 is enough for the stresses.
TEST(UserMaterial, LawsAsWritten) {
  struct Cas {
    std::string corps;  // the ELU law of EXPL SERV
    std::int32_t intervalles;
    std::vector<PointUserMaterial> points;
    double basse;
    double haute;
  };
  // The value the engine gives back for a bound that was not written. It differs from a bound
  // written as 0, which the last two rows keep apart.
  constexpr double kSans = ENGINE_NON_DONNE;
  // Worked values: the cubic at 0.5 is 1 + 1 + 0.75 + 0.5 = 3.25, and its EPSI of 0.3 is not
  // subtracted from the strain. In the linear row the strain 0.002 is still inside the bound,
  // because 0.002f is slightly larger than 0.002 in double precision.
  const std::vector<Cas> cas = {
      // Linear: 30000 eps, within +/- 2 per mille (the data's reals are
      // single precision).
      {"MIN -0.002 MAX 0.002 INTE EPSI -1 A1 30000 FIN_INTE", 1, {{0.002, 60.0}, {-0.002, -60.0}, {0.001, 30.0}},
       double(-0.002f), double(0.002f)},
      // EPSI only: zero stress; EPSI and A0: the constant.
      {"INTE EPSI 0 FIN_INTE", 1, {{0.001, 0.0}, {-0.003, 0.0}}, kSans, kSans},
      {"INTE EPSI 0 A0 5 FIN_INTE", 1, {{0.001, 5.0}, {-0.003, 5.0}}, kSans, kSans},
      // The polynomial of eps itself: 1 + 2 e + 3 e^2 + 4 e^3.
      {"INTE EPSI 0.3 A0 1 A1 2 A2 3 A3 4 FIN_INTE", 1, {{0.5, 3.25}, {2.0, 49.0}, {-1.0, -2.0}}, kSans, kSans},
      // The first EPSI is never compared; a strain below the second start
      // falls in interval 1, the last interval reaches up to any strain.
      {"INTE EPSI 0.01 A0 1 FIN_INTE INTE EPSI 0 A0 2 FIN_INTE INTE EPSI 0.002 A0 3 FIN_INTE",
       3,
       {{-5.0, 1.0}, {-0.0001, 1.0}, {0.0001, 2.0}, {0.0019, 2.0}, {0.0021, 3.0}, {0.02, 3.0}},
       kSans,
       kSans},
      // A single bound at 0 is accepted.
      {"MIN 0 INTE EPSI 0 A1 1000 FIN_INTE", 1, {{0.001, 1.0}}, 0.0, kSans},
      {"MAX 0 INTE EPSI 0 A1 1000 FIN_INTE", 1, {{-0.001, -1.0}}, kSans, 0.0},
  };
  for (const Cas& c : cas) {
    // ELU under EXPL SERV always lands in state 1010, so that number can be used for the checks of
    // each row.
    lire_materiaux(bloc_user_material(situ_user_material("EXPL SERV TITR 's' " + loi("ELU", c.corps))));
    EXPECT_EQ(nombre_intervalles(1010), c.intervalles) << c.corps;
    for (const PointUserMaterial& p : c.points) EXPECT_NEAR(contrainte(1010, p.epsilon), p.sigma, 1e-9) << c.corps << " " << p.epsilon;
    // The bounds are compared exactly, without tolerance; the table therefore writes them as
    // double(0.002f), the single-precision value widened, and not as 0.002.
    const Bornes b = bornes(1010);
    EXPECT_EQ(b.basse, c.basse) << c.corps;
    EXPECT_EQ(b.haute, c.haute) << c.corps;
    // Starts from 0 so that the 2000 below can only come from the engine. The data hold no word
    // for the hole type, yet it is set for each law.
    std::int32_t trou = 0;
    SC2_STATUT statut;
    SC2_LIRE_TYPE_TROU(1, 1010, trou, statut);
    EXPECT_EQ(trou, 2000) << c.corps;
  }
}

TEST(UserMaterial, AnyWordBeginningWithFinEndsALaw) {
  for (const std::string fin : {"FIN_ELU", "FIN_LOI", "FIN_", "FIN_QUELCONQUE"}) {
    // The QUAS law follows directly to prove that the end word closed the ELU law and nothing
    // more. The two slopes differ, 2000 and 1000, so at a strain of 0.001 the stresses 2.0 and 1.0
    // also show that neither law was stored under the other's number.
    lire_materiaux(bloc_user_material(situ_user_material("EXPL SERV TITR 's' ELU INTE EPSI 0 A1 2000 FIN_INTE " + fin + " QUAS " + kIntervalle + " " +
                   fin)));
    EXPECT_EQ(etats_user_material(situation_user_material("EXPLOITATION_SERVICE")),
              (std::vector<EtatLu>{{"ELU_DURABLE", 1010}, {"ELS_QP", 1004}}))
        << fin;
    EXPECT_NEAR(contrainte(1010, 0.001), 2.0, 1e-12) << fin;
    EXPECT_NEAR(contrainte(1004, 0.001), 1.0, 1e-12) << fin;
  }
}

// These laws are well formed word by word and fail only when looked at as a whole, so the message
// names the limit state and the situation by their long labels rather than by a keyword.
TEST(UserMaterial, LawsTheEngineWouldRefuseAreCommandErrors) {
  struct Cas {
    std::string corps;
    std::string raison;
  };
  // Equal values count as not increasing, for bounds and for strains alike, although one bound
  // alone may be 0. Since the first EPSI is not compared, three intervals are needed to provoke
  // the second fault: with 0, 0.002, 0 it is the third start that falls below the second.
  const std::vector<Cas> cas = {
      {"MIN 0 MAX 0 INTE EPSI 0 A1 1000 FIN_INTE", "bornes non croissantes"},
      {"INTE EPSI 0 FIN_INTE INTE EPSI 0.002 FIN_INTE INTE EPSI 0 FIN_INTE", "deformations non croissantes"},
      {"INTE EPSI 0 FIN_INTE INTE EPSI 0.002 FIN_INTE INTE EPSI 0.002 FIN_INTE", "deformations non croissantes"},
  };
  for (const Cas& c : cas) {
    reset_all();
    MaterialsRun run(bloc_user_material(situ_user_material("EXPL SERV TITR 's' " + loi("ELU", c.corps))) + "FIN_");
    EXPECT_TRUE(run.blocks()) << c.corps;
    EXPECT_EQ(erreurs_commande(run.console()),
              lignes_erreur({" Loi ELU_DURABLE de la situation EXPLOITATION_SERVICE : " + c.raison}))
        << c.corps << run.console();
    // Nothing reaches the engine, and the situation_user_material holds no limit state.
    EXPECT_EQ(nombre_intervalles(1010), 0) << c.corps;
    // The lookup still succeeds: the situation itself is kept after the refusal, only without any
    // limit state.
    EXPECT_EQ(situation_user_material("EXPLOITATION_SERVICE").NB_ETAT_LIMITE_SITUATION(), 0) << c.corps;
    // The refusal has to show as the command error alone, with no procedure error on the console
    // beside it.
    EXPECT_EQ(run.console().find("Erreur dans Procedure"), std::string::npos) << c.corps;
  }
}

// ---- Note entry ----------------------------------------------------------

class UserMaterialNote : public NoteFolderTest {
 protected:
  // Reads the data, then opens the notes in memory.
  void lire_et_ouvrir(const std::string& donnees) {
    // The reset must come before the run is built, and the notes are opened only once the data
    // have been read without a command error.
    reset_all();
    run_ = std::make_unique<MaterialsRun>(donnees + "FIN_\n");
    ASSERT_FALSE(run_->blocks()) << run_->console();
    // This folder receives the drawings of the laws; its last part, Svg_etude, is also what the
    // links in the HTML note begin with.
    const NotesEnMemoire n = ouvrir_notes(dossier_ / "Svg_etude");
    txt_ = n.txt;
    html_ = n.html;
  }
  // Held by the fixture so that the run outlives lire_et_ouvrir and is still there when the test
  // calls EDITER.
  std::unique_ptr<MaterialsRun> run_;
  // Both channels are borrowed, not owned, and stay null until lire_et_ouvrir has set them.
  StringChannel* txt_ = nullptr;
  StringChannel* html_ = nullptr;
};

// The search resumes one character after each match, so overlapping matches count too. The motif
// must not be empty.
std::size_t occurrences_user_material(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// The lines of the text that hold the motif, without trailing blanks.
std::vector<std::string> lignes_avec(const std::string& texte, const std::string& motif) {
  std::vector<std::string> out;
  for (const std::string& l : lignes(texte))
    if (l.find(motif) != std::string::npos) out.push_back(sans_blancs_finaux(l));
  return out;
}

TEST_F(UserMaterialNote, LinearLawOfTheServiceSituation) {
  lire_et_ouvrir(bloc_user_material(situ_user_material("EXPL SERV TITR 'Service' " +
                           loi("ELU", "MIN -0.002 MAX 0.002 INTE EPSI -1 A1 30000 FIN_INTE"))));
  // Writes the entry of the material into the two channels in memory and the drawings into the
  // folder.
  KVO_GET_PT_MATERIAU("LIN1").EDITER();
  const std::string& txt = txt_->text();
  // Name and title keep their widths: the title ends the line.
  const std::vector<std::string> titres = lignes_avec(txt, "Materiau : ");
  ASSERT_EQ(titres.size(), 1u) << txt;
  // LIN1 and the 28 blanks make a name field of 32 characters, kept at full width in front of the
  // title.
  EXPECT_NE(titres[0].find("Materiau : LIN1" + std::string(28, ' ') + " - Materiau lineaire"), std::string::npos);
  EXPECT_EQ(lignes_avec(txt, "Situation : ").size(), 1u);
  EXPECT_EQ(lignes_avec(txt, "Etat limite : ").size(), 1u);
  // The label stands in capitals, so the case-sensitive search for the title "Service" further
  // down does not hit it.
  EXPECT_NE(lignes_avec(txt, "Situation : ")[0].find("Situation : EXPLOITATION_SERVICE"), std::string::npos);
  EXPECT_NE(lignes_avec(txt, "Etat limite : ")[0].find("Etat limite : ELU_DURABLE"), std::string::npos);
  // The situation_user_material title is not written.
  EXPECT_EQ(txt.find("Service"), std::string::npos);
  // The law's bullets in order: hole type, bounds with 30000 x 0.002 = 60,
  // the interval's polynomial.
  const std::vector<std::string> attendues = {
      "type de trou : EMCOMBREMENT",
      "Deformation min :-0.20000E-02 - Contrainte min :-60.000",
      "Deformation max :0.20000E-02 - Contrainte max :60.000",
      "Deformation     :-1.0000 - Loi : 0.0000 +30000.x  +0.0000x2 +0.0000x3",
  };
  // Each search starts where the last match ended, which checks the order of the bullets as well
  // as their presence. Starting at the limit state keeps the material and situation headings out
  // of it.
  std::size_t depuis = txt.find("Etat limite : ELU_DURABLE");
  for (const std::string& a : attendues) {
    const std::size_t p = txt.find(a, depuis);
    ASSERT_NE(p, std::string::npos) << a << "\n" << txt;
    depuis = p + a.size();
  }
  // The file name joins the engine number of the material, 1, and that of the limit state, 1010.
  EXPECT_TRUE(std::filesystem::exists(dossier_ / "Svg_etude" / "Loi_11010.svg"));
  EXPECT_GT(occurrences_user_material(html_->text(), "Svg_etude/Loi_11010.svg"), 0u);
}

TEST_F(UserMaterialNote, TwoSituationsOfTwoLawsEach) {
  lire_et_ouvrir(bloc_user_material(situ_user_material("CONS TITR 'c' " + loi("ELU", kIntervalle) + loi("QUAS", kIntervalle)) +
                      situ_user_material("ACCI TITR 'a' " + loi("CARA", kIntervalle) + loi("ELU", kIntervalle))));
  KVO_GET_PT_MATERIAU("LIN1").EDITER();
  const std::string& txt = txt_->text();
  EXPECT_EQ(lignes_avec(txt, "Materiau : ").size(), 1u);
  EXPECT_EQ(lignes_avec(txt, "Situation : ").size(), 2u);
  // The limit states in the order the laws were written, each law in its
  // own bullet level.
  const std::vector<std::string> etats = lignes_avec(txt, "Etat limite : ");
  // Must hold before the loop below, which indexes the lines by the position of the labels.
  ASSERT_EQ(etats.size(), 4u) << txt;
  const std::vector<std::string> labels = {"ELU_DURABLE", "ELS_QP", "ELS_CAR", "ELU_ACCIDENT"};
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_NE(etats[i].find("Etat limite : " + labels[i]), std::string::npos) << etats[i];
  EXPECT_EQ(occurrences_user_material(txt, "type de trou : EMCOMBREMENT"), 4u);
  // "<ul" is searched without its closing bracket so that lists with attributes are counted too.
  // As many openings as closings means that no list is left open, and the four lists match the
  // four laws.
  EXPECT_EQ(occurrences_user_material(html_->text(), "<ul"), occurrences_user_material(html_->text(), "</ul>"));
  EXPECT_EQ(occurrences_user_material(html_->text(), "<ul"), 4u);
  // The names follow the same rule as for a single law: material 1, then 3010 and 3004 for the
  // construction situation, 4006 and 4011 for the accident one. The situation code in the number
  // keeps the drawings of the two ELU laws apart.
  for (const char* dessin : {"Loi_13010.svg", "Loi_13004.svg", "Loi_14006.svg", "Loi_14011.svg"})
    EXPECT_TRUE(std::filesystem::exists(dossier_ / "Svg_etude" / dessin)) << dessin;
}

}  // namespace
}  // namespace kvo::testing
