// The note entries of the three steels: the material rows of each kind and
// their options, the situation rows against the EC2 defaults worked by hand
// (single-precision constants, G15.5 texts), and the frame of titles and
// bullet levels with the laws listed under each limit state.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/run_context.h"
#include "materials/concrete_test_support.h"
#include "materials/note_support.h"
#include "materials/steel_listing.h"
#include "report/note_writer.h"

namespace kvo::testing {
namespace {

// A situation row as the note shows it: the name padded to 36 characters,
// then ": " and the value (trailing blanks dropped, as the note drops them).
std::string ligne(const std::string& nom, const std::string& valeur) {
  return nom + std::string(36 - nom.size(), ' ') + ": " + valeur;
}

std::vector<std::string> sans_blancs(const std::vector<std::string>& puces) {
  std::vector<std::string> out;
  for (const std::string& p : puces) out.push_back(sans_blancs_finaux(p));
  return out;
}

const std::string kHa500 = "MATE ACIE HA500 TITR 'Acier B500' FYK 500 ";
const std::string kS355 = "MATE CHAR S355 TITR 'Acier S355' FY 355 FU 510 FIN_MATE\n";
const std::string kT15s = "MATE PREC T15S TITR 'Toron T15S' FP01 1640 FPK 1860 ";

// ---- Material rows ---------------------------------------------------------

TEST(SteelListing, ReinforcingSteelRowsOfItsOptions) {
  struct Cas {
    std::string options;
    std::vector<std::string> puces;
  };
  const std::vector<Cas> cas = {
      {"",
       {"Fyk                   : 500.00", "Section               : NORMALE", "Confine               : non",
        "Fatigue simplifiee    : oui", "Fissuration simp. BA  : oui", "Type Acier            : T_A",
        "Classe Exposition     : X0"}},
      // BP shows as BB.
      {"FISS BP OUI",
       {"Fyk                   : 500.00", "Section               : NORMALE", "Confine               : non",
        "Fatigue simplifiee    : oui", "Fissuration simp. BB  : oui", "Type Acier            : T_A",
        "Classe Exposition     : X0"}},
      // Without the simplified control the BA or BP choice is not shown.
      {"FISS BP NON",
       {"Fyk                   : 500.00", "Section               : NORMALE", "Confine               : non",
        "Fatigue simplifiee    : oui", "Fissuration simplifie : non", "Type Acier            : T_A",
        "Classe Exposition     : X0"}},
      {"SECT CAIS CONF OUI FATI NON TYPE T_C EXPO XF4",
       {"Fyk                   : 500.00", "Section               : CAISSON", "Confine               : oui",
        "Fatigue simplifiee    : non", "Fissuration simp. BA  : oui", "Type Acier            : T_C",
        "Classe Exposition     : XF4"}},
      {"SECT PIEU TYPE T_B EXPO XD2",
       {"Fyk                   : 500.00", "Section               : PIEU", "Confine               : non",
        "Fatigue simplifiee    : oui", "Fissuration simp. BA  : oui", "Type Acier            : T_B",
        "Classe Exposition     : XD2"}},
  };
  for (const Cas& c : cas) {
    lire_materiaux(kHa500 + c.options + " FIN_MATE\n");
    const auto& m = dynamic_cast<const KVO_MATERIAU_ACIER_EC&>(KVO_GET_PT_MATERIAU("HA500"));
    EXPECT_EQ(sans_blancs(puces_materiau_acier(m)), c.puces) << c.options;
  }
}

TEST(SteelListing, StructuralAndPrestressingSteelRows) {
  lire_materiaux(kS355);
  EXPECT_EQ(puces_materiau_acier(dynamic_cast<const KVO_MATERIAU_ACIER_CHARPENTE&>(KVO_GET_PT_MATERIAU("S355"))),
            (std::vector<std::string>{"Fy                   : 355.00         ",
                                      "Fu                   : 510.00         "}));
  struct Cas {
    std::string type;
    std::string texte;  // with its blanks: "FIL  " keeps two
  };
  for (const Cas& c : std::vector<Cas>{{"", "TORON"}, {"TYPE TORO", "TORON"}, {"TYPE FIL", "FIL  "},
                                       {"TYPE BARR", "CABLE"}}) {
    lire_materiaux(kT15s + c.type + " FIN_MATE\n");
    const auto& m = dynamic_cast<const KVO_MATERIAU_PRECONTRAINTE_EC&>(KVO_GET_PT_MATERIAU("T15S"));
    EXPECT_EQ(puces_materiau_acier(m), (std::vector<std::string>{"Fp0.1k       : 1640.0         ",
                                                                 "Fpk          : 1860.0         ",
                                                                 "Type         : " + c.texte}))
        << c.type;
  }
}

TEST(SteelListing, ValueNotGivenShowsNonRenseigne) {
  KVO_MATERIAU_ACIER_EC acier;
  EXPECT_EQ(puces_materiau_acier(acier)[0], "Fyk                   : Non renseigne  ");
  KVO_MATERIAU_PRECONTRAINTE_EC toron;
  EXPECT_EQ(puces_materiau_acier(toron)[1], "Fpk          : Non renseigne  ");
}

// ---- Situation rows --------------------------------------------------------

// The rows of the reinforcing steel's service and accidental situations
// (FYK 500, T_A, X0, BA): limits min(0.8 x 500, 300) = 300, widths 0.3 mm,
// gamma 1.15 or 1.0, E 200000, k 1.05, 0.9, rupture strains 0.025.
TEST(SteelListing, ReinforcingSteelSituationRows) {
  lire_materiaux(kHa500 + "FIN_MATE\n");
  const std::vector<std::string> service = {
      ligne("Type loi ELS", "LINEAIRE"),
      ligne("Type loi ELU", "PLASTIQUE PARFAITE"),
      ligne("Module_elasticite", "0.20000E+06"),
      ligne("Ouverture fissure  max  frequente", "0.30000"),
      ligne("Ouverture fissure  max quasi_per.", "0.30000"),
      ligne("Sigma_lim_traction_ELS_CAR", "300.00"),
      ligne("Sigma_lim_compression_ELS_CAR", "300.00"),
      ligne("Sigma_lim_traction_ELS_QP", "300.00"),
      ligne("Sigma_lim_compression_ELS_QP", "Non renseigne"),
      ligne("Sigma_lim_traction_ELS_FRE", "300.00"),
      ligne("Sigma_lim_compression_ELS_FRE", "Non renseigne"),
      ligne("Coefficient_partiel_ELU", "1.1500"),
      ligne("Coefficient_contrainte_ult_BIL_ELU", "1.0500"),
      ligne("Coefficient_deformation_adm_BIL_ELU", "0.90000"),
      ligne("Epsilon_rupture_BIL_ELU", "0.25000E-01"),
      ligne("Epsilon_rupture_PP_ELU", "0.25000E-01"),
  };
  // No crack width nor serviceability limit in the accidental situations.
  const std::vector<std::string> accident = {
      ligne("Type loi ELS", "LINEAIRE"),
      ligne("Type loi ELU", "PLASTIQUE PARFAITE"),
      ligne("Module_elasticite", "0.20000E+06"),
      ligne("Coefficient_partiel_ELU", "1.0000"),
      ligne("Coefficient_contrainte_ult_BIL_ELU", "1.0500"),
      ligne("Coefficient_deformation_adm_BIL_ELU", "0.90000"),
      ligne("Epsilon_rupture_BIL_ELU", "0.25000E-01"),
      ligne("Epsilon_rupture_PP_ELU", "0.25000E-01"),
  };
  for (const char* label : {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION"})
    EXPECT_EQ(sans_blancs(puces_situation_acier(
                  KVO_PT_SITUATION_ACIER_EC(KVO_GET_PT_SITUATION_MATERIAU("HA500", label)))),
              service)
        << label;
  for (const char* label : {"ACCIDENT", "SEISME"})
    EXPECT_EQ(sans_blancs(puces_situation_acier(
                  KVO_PT_SITUATION_ACIER_EC(KVO_GET_PT_SITUATION_MATERIAU("HA500", label)))),
              accident)
        << label;
}

// A width not given leaves its row out while the other is written; a width
// given in the data shows in millimetres; ELS BILI shows its law type.
TEST(SteelListing, CrackWidthRowsWhenGiven) {
  struct Cas {
    std::string donnees;
    std::vector<std::string> attendues;  // the rows 1 to 5
  };
  const std::vector<Cas> cas = {
      // XF1 sets no width; FISS QUAS 0.2 gives the quasi-permanent one.
      {"EXPO XF1 SITU EXPL SERV TITR 's' FISS QUAS 0.2 FIN_SITU",
       {ligne("Type loi ELS", "LINEAIRE"), ligne("Type loi ELU", "PLASTIQUE PARFAITE"),
        ligne("Module_elasticite", "0.20000E+06"), ligne("Ouverture fissure  max quasi_per.", "0.20000")}},
      {"SITU EXPL SERV TITR 's' FISS FREQ 0.25 ELS BILI ELU BILI FIN_SITU",
       {ligne("Type loi ELS", "BILINEAIRE"), ligne("Type loi ELU", "BILINEAIRE"),
        ligne("Module_elasticite", "0.20000E+06"), ligne("Ouverture fissure  max  frequente", "0.25000"),
        ligne("Ouverture fissure  max quasi_per.", "0.30000")}},
      // XD1 with BP sets no width at all.
      {"FISS BP OUI EXPO XD1",
       {ligne("Type loi ELS", "LINEAIRE"), ligne("Type loi ELU", "PLASTIQUE PARFAITE"),
        ligne("Module_elasticite", "0.20000E+06")}},
  };
  for (const Cas& c : cas) {
    lire_materiaux(kHa500 + c.donnees + " FIN_MATE\n");
    const std::vector<std::string> puces = sans_blancs(
        puces_situation_acier(KVO_PT_SITUATION_ACIER_EC(KVO_GET_PT_SITUATION_MATERIAU("HA500", "EXPLOITATION_SERVICE"))));
    ASSERT_GE(puces.size(), c.attendues.size()) << c.donnees;
    EXPECT_EQ(std::vector<std::string>(puces.begin(), puces.begin() + static_cast<std::ptrdiff_t>(c.attendues.size())),
              c.attendues)
        << c.donnees;
    // The limits follow the widths.
    EXPECT_EQ(puces[c.attendues.size()].substr(0, 26), "Sigma_lim_traction_ELS_CAR") << c.donnees;
  }
}

// S355: the six limits fy, gamma 1.0, E 210000, k = 510 / 355 = 1.43662,
// factor 1.0, rupture strains 15 x 355 / 210000 = 0.0253571, the same in
// every situation.
TEST(SteelListing, StructuralSteelSituationRows) {
  lire_materiaux(kS355);
  const std::vector<std::string> attendues = {
      ligne("Type loi ELS", "LINEAIRE"),
      ligne("Type loi ELU", "BILINEAIRE"),
      ligne("Module_elasticite", "0.21000E+06"),
      ligne("Sigma_lim_traction_ELS_CAR", "355.00"),
      ligne("Sigma_lim_compression_ELS_CAR", "355.00"),
      ligne("Sigma_lim_traction_ELS_QP", "355.00"),
      ligne("Sigma_lim_compression_ELS_QP", "355.00"),
      ligne("Sigma_lim_traction_ELS_FRE", "355.00"),
      ligne("Sigma_lim_compression_ELS_FRE", "355.00"),
      ligne("Coefficient_partiel_ELU", "1.0000"),
      ligne("Coefficient_contrainte_ult_BIL_ELU", "1.4366"),
      ligne("Coefficient_deformation_adm_BIL_ELU", "1.0000"),
      ligne("Epsilon_rupture_BIL_ELU", "0.25357E-01"),
      ligne("Epsilon_rupture_PP_ELU", "0.25357E-01"),
  };
  for (const char* label : {"EXPLOITATION_SERVICE", "CONSTRUCTION", "ACCIDENT", "SEISME"})
    EXPECT_EQ(sans_blancs(puces_situation_acier(
                  KVO_PT_SITUATION_ACIER_CHARPENTE(KVO_GET_PT_SITUATION_MATERIAU("S355", label)))),
              attendues)
        << label;
}

// T15S: tension limits 0.8 x 1860 = 1488 (construction: min(0.87 x 1640,
// 0.77 x 1860) = 1426.8), no compression limit, gamma 1.15 or 1.0, E 195000
// for a strand, k 1.1, 0.9, rupture 0.02 / 0.9 = 0.0222222, the plateau
// limits +/- fp0,1k; no perfectly plastic rupture strain.
TEST(SteelListing, PrestressingSteelSituationRows) {
  lire_materiaux(kT15s + "FIN_MATE\n");
  const auto rangs = [](const std::string& traction, const std::string& partiel) {
    return std::vector<std::string>{
        ligne("Type loi ELS", "LINEAIRE"),
        ligne("Type loi ELU", "PLASTIQUE PARFAITE"),
        ligne("Module_elasticite", "0.19500E+06"),
        ligne("Sigma_lim_traction_ELS_CAR", traction),
        ligne("Sigma_lim_compression_ELS_CAR", "Non renseigne"),
        ligne("Sigma_lim_traction_ELS_QP", traction),
        ligne("Sigma_lim_compression_ELS_QP", "Non renseigne"),
        ligne("Sigma_lim_traction_ELS_FRE", traction),
        ligne("Sigma_lim_compression_ELS_FRE", "Non renseigne"),
        ligne("Coefficient_partiel_ELU", partiel),
        ligne("Coefficient_contrainte_ult_BIL_ELU", "1.1000"),
        ligne("Coefficient_deformation_adm_BIL_ELU", "0.90000"),
        ligne("Epsilon_rupture_BIL_ELU", "0.22222E-01"),
        ligne("Sigma_lim_traction_PP_ELU", "1640.0"),
        ligne("Sigma_lim_compression_PP_ELU", "-1640.0"),
    };
  };
  struct Cas {
    const char* label;
    std::vector<std::string> attendues;
  };
  for (const Cas& c : std::vector<Cas>{{"EXPLOITATION_SERVICE", rangs("1488.0", "1.1500")},
                                       {"CONSTRUCTION", rangs("1426.8", "1.1500")},
                                       {"ACCIDENT", rangs("1488.0", "1.0000")}})
    EXPECT_EQ(sans_blancs(puces_situation_acier(
                  KVO_PT_SITUATION_PRECONTRAINTE_EC(KVO_GET_PT_SITUATION_MATERIAU("T15S", c.label)))),
              c.attendues)
        << c.label;
}

// ---- The entries in the note -----------------------------------------------

class SteelNote : public NoteFolderTest {
 protected:
  // Reads the data, opens the notes in memory and lists the material that
  // many times.
  void lister(const std::string& donnees, const char* nom, int fois = 1) {
    reset_all();
    run_ = std::make_unique<MaterialsRun>(donnees + "FIN_\n");
    ASSERT_FALSE(run_->blocks()) << run_->console();
    const NotesEnMemoire n = ouvrir_notes(dossier_ / "Svg_etude");
    for (int i = 0; i < fois; ++i) KVO_GET_PT_MATERIAU(nom).EDITER();
    txt_ = n.txt->text();
    html_ = n.html->text();
  }
  // The lines of the text note that hold the motif, without trailing blanks.
  std::vector<std::string> lignes_avec(const std::string& motif) const {
    std::vector<std::string> out;
    for (const std::string& l : lignes(txt_))
      if (l.find(motif) != std::string::npos) out.push_back(sans_blancs_finaux(l));
    return out;
  }
  // Whether the texts appear in this order in the text note from the motif on.
  ::testing::AssertionResult dans_l_ordre(const std::string& depuis, const std::vector<std::string>& textes) const {
    std::size_t p = txt_.find(depuis);
    if (p == std::string::npos) return ::testing::AssertionFailure() << "no " << depuis;
    for (const std::string& t : textes) {
      p = txt_.find(t, p);
      if (p == std::string::npos) return ::testing::AssertionFailure() << "no " << t << " in order\n" << txt_;
      p += t.size();
    }
    return ::testing::AssertionSuccess();
  }
  std::unique_ptr<MaterialsRun> run_;
  std::string txt_;
  std::string html_;
};

std::size_t occurrences_steel_listing(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (std::size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// The limit states listed under each situation of a steel, in order; the
// mechanical ones are left out.
struct CasEntree {
  std::string donnees;
  const char* nom;
  std::vector<std::vector<std::string>> etats;  // by situation, in the order of the situations
};

TEST_F(SteelNote, TitlesOfEachSteel) {
  const std::vector<std::string> complet = {"ELS_QP", "ELS_FRE", "ELS_CAR", "ELS_QP_NF",
                                            "ELS_FRE_NF", "ELS_CAR_NF", "ELU_DURABLE"};
  const std::vector<std::string> construction = {"ELS_QP", "ELS_CAR", "ELS_QP_NF", "ELS_CAR_NF", "ELU_DURABLE"};
  const std::vector<CasEntree> cas = {
      {kHa500 + "FIN_MATE\n", "HA500", {complet, complet, construction, {"ELU_ACCIDENT"}, {"ELU_ACCIDENT"}}},
      {kS355,
       "S355",
       {{"ELS_QP", "ELS_FRE", "ELS_CAR", "ELU_DURABLE"},
        {"ELS_QP", "ELS_FRE", "ELS_CAR", "ELU_DURABLE"},
        {"ELS_QP", "ELS_CAR", "ELU_DURABLE"},
        {"ELU_ACCIDENT"},
        {"ELU_ACCIDENT"}}},
      {kT15s + "FIN_MATE\n", "T15S", {complet, complet, construction, {"ELU_ACCIDENT"}, {"ELU_ACCIDENT"}}},
  };
  const std::vector<std::string> situations = {"EXPLOITATION_SERVICE", "EXPLOITATION_INFINIE", "CONSTRUCTION",
                                               "SEISME", "ACCIDENT"};
  for (const CasEntree& c : cas) {
    lister(c.donnees, c.nom);
    const std::vector<std::string> materiaux = lignes_avec("Materiau : ");
    ASSERT_EQ(materiaux.size(), 1u) << c.nom;
    EXPECT_NE(materiaux[0].find(std::string("Materiau : ") + c.nom), std::string::npos);
    std::vector<std::string> titres_situation;
    for (const std::string& s : situations) titres_situation.push_back("Situation : " + s);
    std::vector<std::string> titres_etats;
    std::vector<std::string> suite;  // situation titles and their limit-state titles, in order
    for (std::size_t i = 0; i < situations.size(); ++i) {
      suite.push_back(titres_situation[i]);
      for (const std::string& e : c.etats[i]) {
        suite.push_back("Etat limite : " + e);
        titres_etats.push_back(e);
      }
    }
    EXPECT_EQ(lignes_avec("Situation : ").size(), situations.size()) << c.nom;
    EXPECT_EQ(lignes_avec("Etat limite : ").size(), titres_etats.size()) << c.nom;
    EXPECT_TRUE(dans_l_ordre("Materiau : ", suite)) << c.nom;
    EXPECT_EQ(txt_.find("Etat limite : MECA"), std::string::npos) << c.nom;
    // One bullet level for the material, one per situation, one per law.
    EXPECT_EQ(occurrences_steel_listing(html_, "<ul"), 1 + situations.size() + titres_etats.size()) << c.nom;
    EXPECT_EQ(occurrences_steel_listing(html_, "<ul"), occurrences_steel_listing(html_, "</ul>")) << c.nom;
  }
}

// The reinforcing steel's ultimate law without compression: plateau
// 500 / 1.15 = 434.78 MPa down to the rupture strain -0.025; the structural
// steel's bilinear law: 355 to 510 MPa at 15 x 355 / 210000 = 0.025357, in
// tension and compression.
TEST_F(SteelNote, UltimateLawUnderItsTitle) {
  lister(kHa500 + "FIN_MATE\n", "HA500");
  EXPECT_TRUE(dans_l_ordre("Situation : EXPLOITATION_SERVICE",
                           {"Etat limite : ELU_DURABLE", "type de trou : EMCOMBREMENT",
                            "Deformation min :-0.25000E-01 - Contrainte min :-434.78", "Situation : "}));
  EXPECT_TRUE(std::filesystem::exists(dossier_ / "Svg_etude" / "Loi_11010.svg"));
  EXPECT_GT(occurrences_steel_listing(html_, "Svg_etude/Loi_11010.svg"), 0u);

  lister(kS355, "S355");
  EXPECT_TRUE(dans_l_ordre("Situation : EXPLOITATION_SERVICE",
                           {"Etat limite : ELU_DURABLE", "type de trou : MATERIAU",
                            "Deformation min :-0.25357E-01 - Contrainte min :-510.00",
                            "Deformation max :0.25357E-01 - Contrainte max :510.00", "Situation : "}));
}

// Listing twice writes the same entry again, title numbers apart.
TEST_F(SteelNote, ListingTwiceRepeatsTheEntry) {
  lister(kS355, "S355", 2);
  EXPECT_EQ(lignes_avec("Materiau : S355").size(), 2u);
  EXPECT_EQ(lignes_avec("Fu                   : 510.00").size(), 2u);
  EXPECT_EQ(lignes_avec("Situation : SEISME").size(), 2u);
  // 4 + 4 + 3 + 1 + 1 laws each time.
  EXPECT_EQ(lignes_avec("Etat limite : ").size(), 26u);
  EXPECT_EQ(lignes_avec("Deformation max :0.25357E-01 - Contrainte max :510.00").size(), 10u);
}

// A steel without situations (its block refused before FIN_MATE) writes its
// title and rows only.
TEST_F(SteelNote, MaterialWithoutSituations) {
  reset_all();
  const NotesEnMemoire n = ouvrir_notes(dossier_ / "Svg_etude");
  KVO_MATERIAU_ACIER_CHARPENTE m;
  m.SET_NOM_MATERIAU("S235");
  m.FY = 235.0;
  m.EDITER();
  txt_ = n.txt->text();
  EXPECT_EQ(lignes_avec("Materiau : S235").size(), 1u);
  EXPECT_EQ(lignes_avec("Fy                   : 235.00").size(), 1u);
  EXPECT_EQ(lignes_avec("Fu                   : Non renseigne").size(), 1u);
  EXPECT_TRUE(lignes_avec("Situation : ").empty());
}

}  // namespace
}  // namespace kvo::testing
