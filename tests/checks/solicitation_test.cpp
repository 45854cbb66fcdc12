// The solicitation of the reference beam under one effort: verdicts, plane,
// note chapter and console lines.
//
// Reference values, solved by bisection with the exact integral of the
// parabola-rectangle block (fcd 17, eps_c2 0.002) of the 0.3 m wide beam
// against three HA25 (4.908738657832146e-4 m2) at z = -0.2, elastic up to
// 434.78 MPa: under My = 0.15 MN·m the plane is (-3.086154533907498e-4,
// 5.090932729393571e-3, 0); both forces are 0.390775 MN.
#include "checks/solicitation.h"

#include "checks/calculation_record.h"

#include <algorithm>
#include <numbers>
#include <optional>

#include "checks/checks_test_support.h"
#include "core/effort_records.h"
#include "input/study_as_written.h"
#include "report/note_text.h"
#include "report/note_types.h"

namespace kvo::testing {
namespace {

// The strain at height z is Ex + Ry × z, positive in compression, so these two constants give the
// other expected values of the reference case: -1.3268e-3 at the bars (z = -0.2), 9.6412e-4 at the
// top (z = 0.25) and zero at z = 0.0606.
constexpr double kEx = -3.086154533907498e-4;
constexpr double kRy = 5.090932729393571e-3;

// What one solicitation leaves behind. The members start at values that no expected result equals,
// so a test can tell a value written by the call from one left alone.
struct ResultatSolicitation {
  std::array<double, 3> plan{0.01, -0.2, 0.3};  // a start plane, ignored
  bool equilibre = true;
  // Stays at -7 when the note is off, since that path is not given the pointer;
  // NoteOffWritesOnlyTheConsoleLineOfAFailure relies on it.
  std::int32_t sommaire = -7;
};

// Prepares the beam in the frame given by repere (y, z, angle in radians), then solicits it at
// ELU_DURABLE under My alone. The run must already hold a section POUTRE and a material B30. With
// note false, commentaires is not used and the summary number is not filled.
ResultatSolicitation solliciter(ChecksRun& run, double my, bool bornees, bool note = true, std::string_view titre = "Flexion",
                    std::optional<std::span<const std::string>> commentaires = std::nullopt,
                    std::array<double, 3> repere = {0, 0, 0}) {
  CalculEntree calcul;
  calcul.nom_section = "POUTRE";
  calcul.numero_section = run.preparer("POUTRE", repere[0], repere[1], repere[2]);
  calcul.options.deformations_bornees = bornees;
  const CoupleEtatLimite etat{std::string(kServ), "ELU_DURABLE", ChecksRun::etat("B30", "ELU_DURABLE")};
  ResultatSolicitation r;
  // Both entry points take the same calculation, state, title and effort and return the same
  // result type, so the plane and verdict below are read alike. Only the first writes the summary
  // number, through the pointer.
  const ResultatSollicitation s =
      note ? KVO_SOLLICITER_SECTION(calcul, etat, titre, {0.0, my, 0.0}, {commentaires, &r.sommaire})
           : solliciter_sans_note(calcul, etat, titre, {0.0, my, 0.0});
  r.plan = s.deformee;
  r.equilibre = s.equilibre();
  return r;
}

// The tolerance is relative, one part in ten thousand, because the notes print about five
// significant digits. With an expected value of zero it would shrink to nothing, so zero
// components are compared with an absolute tolerance instead.
void attendre_proche(double lu, double attendu, const std::string& quoi) {
  EXPECT_NEAR(lu, attendu, 1e-4 * std::abs(attendu)) << quoi;
}

// Reads the summary counter of the current note. A test takes it just before a solicitation to
// know which number the next heading should get.
std::int32_t entrees_sommaire() {
  std::int32_t n = 0;
  UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, &n);
  return n;
}

TEST(Solicitation, EquilibriumWritesEffortVerdictPlaneAndTables) {
  ChecksRun run(kPoutre);
  UTL_02_ECRIRE_TITRE("Justification de la section : POUTRE sous FLEXION", 2);
  // Read after the section title, so that title is already counted and the effort's heading must
  // take avant + 1. The zone chapters written afterwards must not change the number returned.
  const std::int32_t avant = entrees_sommaire();
  const ResultatSolicitation r = solliciter(run, 0.15, true);

  EXPECT_TRUE(r.equilibre);
  attendre_proche(r.plan[0], kEx, "Ex");
  attendre_proche(r.plan[1], kRy, "Ry");
  EXPECT_NEAR(r.plan[2], 0.0, 1e-9);
  EXPECT_EQ(r.sommaire, avant + 1);
  // A level-3 heading whose anchor is the summary's link target; the zone
  // chapters are level 4.
  const std::vector<std::string> html = lignes_note(run.html());
  // A heading of level n is written with the tag h(n + 1): level 3 gives h4 here and level 4 gives
  // h5 for the zone chapters below.
  const std::string entete = "<h4 id='" + std::to_string(r.sommaire) + "'>";
  EXPECT_TRUE(std::any_of(html.begin(), html.end(), [&](const std::string& l) {
    return l.rfind(entete, 0) == 0 && finit_par(l, " Efforts : Flexion</h4>");
  })) << run.html();
  // One chapter for the bars INF and one for the contour BETON. The accents are entities here,
  // whereas the text note searched further down holds them as plain characters.
  EXPECT_EQ(std::count_if(html.begin(), html.end(),
                          [](const std::string& l) {
                            return l.rfind("<h5 id='", 0) == 0 &&
                                   l.find("D&#233;formations et contraintes dans :") != std::string::npos;
                          }),
            2);
  EXPECT_TRUE(ChecksRun::puces_fermees());

  const std::vector<std::string> items = puces(run.txt());
  EXPECT_NE(run.txt().find("Efforts : Flexion"), std::string::npos);
  EXPECT_TRUE(dans_l_ordre(run.txt(), {"Efforts : Flexion", "Situation    : EXPLOITATION_SERVICE",
                                       "Etat_limite  : ELU_DURABLE",
                                       "Repere       :  y : 0.0000 - z : 0.0000 - angle : 0.0000", "Nx: 0.0000",
                                       "My: 0.15000", "Mz: 0.0000", "Résultat : Equilibre sous : Flexion",
                                       "Déformations de la section (*):", "Ex: ", "Ry: ", "Rz: ",
                                       " (*) Attention : En mode phasage, il s agit de l incrément courant de "
                                       "déformation de la section",
                                       "Déformations et contraintes dans :INF",
                                       "Déformations et contraintes dans :BETON"}))
      << run.txt();
  // The bullets are read back as numbers and compared with a tolerance, since the printed text is
  // rounded.
  attendre_proche(nombre(apres(items, "Ex: ")), kEx, "Ex bullet");
  attendre_proche(nombre(apres(items, "Ry: ")), kRy, "Ry bullet");
  // The effort bullets keep their 15-character texts.
  EXPECT_NE(run.html().find("<li>My: 0.15000</li>"), std::string::npos);
  // The verdict in bold, of the class coloured green, in the HTML note only.
  EXPECT_NE(run.html().find("<b class='resultat_justifie'>R&#233;sultat : Equilibre sous : Flexion</b>"), std::string::npos)
      << run.html();
  EXPECT_EQ(run.txt().find("<b"), std::string::npos);
  // The remark stands inside the list of the plane.
  const std::size_t rz = run.html().find("<li>Rz: ");
  const std::size_t remarque = run.html().find("Attention : En mode phasage");
  // Both positions must exist before the slice is taken: substr throws when its start is npos,
  // which would hide the real failure.
  ASSERT_NE(rz, std::string::npos);
  ASSERT_NE(remarque, std::string::npos);
  // No closing tag between the Rz bullet and the remark means the list is still open there. When
  // the limit strain is exceeded the remark follows the list, and the next test but one checks the
  // reverse.
  EXPECT_EQ(run.html().substr(rz, remarque - rz).find("</ul>"), std::string::npos);
  // The console has no space after the colon, unlike the verdict in the note, so the two texts
  // can't share one expected string.
  EXPECT_TRUE(ligne_console(run, "==> Equilibre sous :Flexion")) << run.console();
  EXPECT_EQ(run.erreurs(), "");
}

// Checks the two zone chapters against values worked out by hand from the reference plane. The
// text is cut in two at the BETON heading, so that a line of one zone can't satisfy a check on the
// other.
TEST(Solicitation, ZoneChaptersOfTheReferenceBeam) {
  ChecksRun run(kPoutre);
  solliciter(run, 0.15, true);
  const std::string& txt = run.txt();
  const std::size_t inf = txt.find("Déformations et contraintes dans :INF");
  const std::size_t beton = txt.find("Déformations et contraintes dans :BETON");
  ASSERT_NE(inf, std::string::npos);
  ASSERT_NE(beton, std::string::npos);
  // The length beton - inf is unsigned and would wrap if the chapters came in the other order,
  // letting chapitre_inf run to the end of the note.
  ASSERT_LT(inf, beton);
  const std::string chapitre_inf = txt.substr(inf, beton - inf);
  const std::string chapitre_beton = txt.substr(beton);

  // Tension is negative, so the bars show their limits on the minimum side and none on the maximum
  // side; the concrete below shows the opposite.
  EXPECT_TRUE(dans_l_ordre(chapitre_inf, {"Limites du materiau :", "Eps min :-0.25000E-01", "Sig min :-434.78 Mpa",
                                          "Lim max  : aucune"}))
      << chapitre_inf;
  // The total plane of the zone is printed for the contour, not for the bars.
  EXPECT_EQ(chapitre_inf.find("Déformation totale"), std::string::npos);
  const auto lignes_inf = lignes_tableaux(chapitre_inf, 5);
  // The header row and one row for each of the three bars.
  ASSERT_EQ(lignes_inf.size(), 4U) << chapitre_inf;
  EXPECT_EQ(lignes_inf[0], (std::vector<std::string>{"Num_Point", "y", "z", "Epsilon", "Sigma (Mpa)"}));
  const std::vector<std::string> y = {"-0.1000", "0.0000", "0.1000"};
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(lignes_inf[i][0], std::to_string(i));
    EXPECT_EQ(lignes_inf[i][1], y[i - 1]);
    EXPECT_EQ(lignes_inf[i][2], "-0.2000");
    // -3.0862e-4 + 5.0909e-3 × (-0.2) = -1.3268e-3. Times 200 000 MPa this gives -265.36 MPa,
    // short of the 434.78 MPa where the steel stops being elastic.
    attendre_proche(nombre(lignes_inf[i][3]), -1.326802e-3, "bar strain");
    attendre_proche(nombre(lignes_inf[i][4]), -265.3604, "bar stress");
  }

  EXPECT_TRUE(dans_l_ordre(chapitre_beton, {"Limites du materiau :", "Lim min  : aucune", "Eps max :0.35000E-02",
                                            "Sig max :17.000 Mpa", "Déformation totale de la zone :", "Ex: ",
                                            "Ry: ", "Rz: ", "Equation axe neutre (repère géométrique) : 0=",
                                            "Ordonnée de l'axe neutre (repère géométrique) : z=",
                                            " Deformations et contraintes positives en compression"}))
      << chapitre_beton;
  const std::vector<std::string> items = puces(chapitre_beton);
  attendre_proche(nombre(apres(items, "Ex: ")), kEx, "contour Ex");
  // The axis is where the strain vanishes: z = -Ex / Ry = 3.0862e-4 / 5.0909e-3 = 0.06062. The
  // contour has no imposed plane here, so its total plane equals the section's.
  attendre_proche(nombre(apres(items, "Ordonnée de l'axe neutre (repère géométrique) : z=")), 0.0606206,
                  "neutral axis");
  const auto lignes_beton = lignes_tableaux(chapitre_beton, 5);
  // The header row and the four corners of the contour. Their order is not assumed: each row is
  // recognised by its z.
  ASSERT_EQ(lignes_beton.size(), 5U) << chapitre_beton;
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(lignes_beton[i][0].substr(0, 4), "4000") << lignes_beton[i][0];
    const std::string& z = lignes_beton[i][2];
    if (z == "0.2500") {
      attendre_proche(nombre(lignes_beton[i][3]), 9.64118e-4, "top strain");
      // The strain is 0.48206 of eps_c2, so the parabola gives 17 × (1 - (1 - 0.48206)²) = 12.44
      // MPa.
      attendre_proche(nombre(lignes_beton[i][4]), 12.43953, "top stress");
    } else {
      EXPECT_EQ(z, "-0.2500");
      // At z = -0.25 the strain is -1.5814e-3, a tension, and the concrete carries none of it.
      EXPECT_EQ(lignes_beton[i][4], "0.0000");
    }
  }
}

// Solicits the same moment twice, changing only whether strains are bounded, to separate the two
// failing verdicts. At yield the bars pull 0.6403 MN. A full block at 17 MPa balances that over
// 0.1255 m, with a lever arm of 0.3872 m, hence the 0.2479 that an unbounded strain can approach.
// Stopping at eps_cu2 gives the lower 0.24682.
TEST(Solicitation, LimitStrainExceededWithoutBoundsOrNoEquilibriumWithBounds) {
  // My 0.2474 lies between the resistance with bounded strains (0.24682) and
  // the supremum of the unbounded block (0.24793).
  {
    ChecksRun run(kPoutre);
    const ResultatSolicitation r = solliciter(run, 0.2474, false);
    // A plane was found, yet equilibre() is false, because a strain beyond its limit counts as a
    // failure. The note still prints the plane and the zone chapters so the overrun can be
    // located.
    EXPECT_FALSE(r.equilibre);
    EXPECT_TRUE(ChecksRun::puces_fermees());
    EXPECT_TRUE(dans_l_ordre(run.txt(), {"Résultat : Equilibre mais déformée limite dépassée sous : Flexion",
                                         "Déformations de la section (*):", "Rz: ", "(*) Attention",
                                         "Déformations et contraintes dans :BETON", "H Bornes (17.000)"}))
        << run.txt();
    EXPECT_NE(run.html().find("<b class='resultat_non_justifie'>R&#233;sultat : Equilibre mais d&#233;form&#233;e limite "
                              "d&#233;pass&#233;e sous : Flexion</b>"),
              std::string::npos);
    // The remark comes after the list of the plane.
    const std::size_t rz = run.html().find("<li>Rz: ");
    const std::size_t remarque = run.html().find("Attention : En mode phasage");
    EXPECT_NE(run.html().substr(rz, remarque - rz).find("</ul>"), std::string::npos);
    // Only the top corners are beyond eps_cu2.
    const auto lignes = lignes_tableaux(run.txt().substr(run.txt().find("dans :BETON")), 5);
    // Counts the rows flagged in the stress column. Each must be a top corner with a strain above
    // 0.0035, and both top corners must be flagged.
    std::size_t hors = 0;
    for (const auto& l : lignes) {
      if (l[4].rfind("H Bornes (", 0) == 0) {
        ++hors;
        EXPECT_EQ(l[2], "0.2500");
        EXPECT_GT(nombre(l[3]), 0.0035);
      }
    }
    EXPECT_EQ(hors, 2U);
    EXPECT_TRUE(ligne_console(run, "==> Equilibre mais déformée limite dépassée sous :Flexion")) << run.console();
  }
  {
    ChecksRun run(kPoutre);
    // With bounded strains no admissible plane reaches 0.2474, so the same moment is now reported
    // as having no equilibrium.
    const ResultatSolicitation r = solliciter(run, 0.2474, true);
    EXPECT_FALSE(r.equilibre);
    EXPECT_NE(run.txt().find("Résultat : Non Equilibre sous : Flexion(*)"), std::string::npos) << run.txt();
    EXPECT_TRUE(ligne_console(run, "==> Non Equilibre sous :Flexion")) << run.console();
  }
}

TEST(Solicitation, NoEquilibrium) {
  ChecksRun run(kPoutre);
  // 0.30 is above even the 0.24793 that unbounded strains can approach, so lifting the bounds does
  // not help and no plane exists.
  const ResultatSolicitation r = solliciter(run, 0.30, false);
  EXPECT_FALSE(r.equilibre);
  EXPECT_TRUE(ChecksRun::puces_fermees());
  EXPECT_TRUE(dans_l_ordre(run.txt(), {"Mz: 0.0000", "Résultat : Non Equilibre sous : Flexion(*)",
                                       " (*) Basculer en mode deformations non bornées pour identifier les zones "
                                       "de depassement(*)"}))
      << run.txt();
  // A paragraph, not a bullet.
  EXPECT_NE(run.html().find("<p><b class='resultat_non_justifie'>R&#233;sultat : Non Equilibre sous : Flexion(*)</b></p>"),
            std::string::npos)
      << run.html();
  // Without a plane there is nothing to tabulate: the note stops after the verdict and its remark.
  EXPECT_EQ(run.txt().find("Déformations de la section"), std::string::npos);
  EXPECT_EQ(run.txt().find("Déformations et contraintes dans"), std::string::npos);
  EXPECT_TRUE(ligne_console(run, "==> Non Equilibre sous :Flexion")) << run.console();
}

// Covers the three verdicts through the path without a note: both notes stay empty, a success is
// silent, and a failure leaves one console line.
TEST(Solicitation, NoteOffWritesOnlyTheConsoleLineOfAFailure) {
  struct Cas {
    double my;
    bool bornees;
    bool equilibre;
    std::string console;
  };
  for (const Cas& c : std::vector<Cas>{{0.15, true, true, ""},
                                       {0.2474, false, false, " ==> Equilibre mais déformée limite dépassée sous :Flexion\n"},
                                       {0.30, true, false, " ==> Non Equilibre sous :Flexion\n"}}) {
    ChecksRun run(kPoutre);
    // The console may already hold text from setting up the run, so only what is added after this
    // point is compared, and it is compared whole.
    const std::size_t console = run.console().size();
    const ResultatSolicitation r = solliciter(run, c.my, c.bornees, false);
    EXPECT_EQ(r.equilibre, c.equilibre) << c.my;
    EXPECT_EQ(r.sommaire, -7) << c.my;
    EXPECT_EQ(run.txt(), "") << c.my;
    EXPECT_EQ(run.html(), "") << c.my;
    EXPECT_EQ(run.console().substr(console), c.console) << c.my;
    // The plane is still returned when nothing is written. It is compared only for the balanced
    // case, whose reference values are known.
    if (c.equilibre) {
      attendre_proche(r.plan[0], kEx, "Ex, note off");
      attendre_proche(r.plan[1], kRy, "Ry, note off");
    }
  }
}

TEST(Solicitation, CommentsTitleBlanksAndFrameAngle) {
  {
    // Absent: no list before the situation.
    ChecksRun run(kPoutre);
    // The blanks around the title must be gone from the console line, the effort heading and the
    // verdict alike.
    solliciter(run, 0.15, true, true, "   Flexion   ");
    EXPECT_TRUE(ligne_console(run, "==> Equilibre sous :Flexion")) << run.console();
    EXPECT_NE(run.txt().find("Efforts : Flexion"), std::string::npos);
    EXPECT_NE(run.txt().find("Résultat : Equilibre sous : Flexion"), std::string::npos);
    EXPECT_EQ(occurrences(run.html(), "<ul>"), occurrences(run.html(), "</ul>"));
    const std::string tete = run.html().substr(0, run.html().find("Situation"));
    // The single list opened before the word Situation is the one that holds the situation itself.
    // A list of comments would make it two.
    EXPECT_EQ(occurrences(tete, "<ul>"), 1U);
  }
  {
    // Present but empty: an empty list.
    ChecksRun run(kPoutre);
    const std::vector<std::string> aucun;
    // An empty span is not the same as nullopt: the list is opened and closed although it has no
    // item.
    solliciter(run, 0.15, true, true, "Flexion", std::span<const std::string>(aucun));
    const std::string tete = run.html().substr(0, run.html().find("Situation"));
    EXPECT_NE(tete.find("<ul>\n</ul>"), std::string::npos) << tete;
  }
  {
    ChecksRun run(kPoutre);
    const std::vector<std::string> lignes = {"Phase 1   ", "Rappel etat 2"};
    solliciter(run, 0.15, true, true, "Flexion", std::span<const std::string>(lignes));
    // The line break right after "Phase 1" proves that the trailing blanks of the comment were
    // removed.
    EXPECT_TRUE(dans_l_ordre(run.txt(), {"Efforts : Flexion", "- Phase 1\n", "- Rappel etat 2", "Situation"}))
        << run.txt();
    EXPECT_TRUE(ChecksRun::puces_fermees());
  }
  // The angle is given in radians and printed in degrees: pi / 3 must appear as 60.000.
  for (const auto& [angle, texte] : std::vector<std::pair<double, std::string>>{
           {std::numbers::pi / 2, "90.000"}, {std::numbers::pi / 3, "60.000"}}) {
    ChecksRun run(kPoutre);
    solliciter(run, 0.01, true, true, "Flexion", std::nullopt, {0.1, -0.2, angle});
    EXPECT_NE(run.txt().find("Repere       :  y : 0.10000 - z : -0.20000 - angle : " + texte), std::string::npos)
        << run.txt();
  }
}

}  // namespace
}  // namespace kvo::testing

namespace kvo::testing {
namespace {

// The set FLEXION of the reference beam keeps two efforts, 0 (N 0.01, My
// 0.05 as read, My 0.06 as written) and 1 (My 0.04 both ways), the first
// changed at the section: a plane found otherwise on the study as written
// is said.
void garder_efforts_flexion() {
  // Term 0 of a composition designates this effort and term 1 the next, so the order of these two
  // calls matters to the factors used in the tests. The flag is true where the effort as written
  // differs from the one as read.
  noter_effort_ecrit("POUTRE", "FLEXION", {1, "A", "G", {0.01, 0.05, 0.0}, {{0.01, 0.06, 0.0}, true}});
  noter_effort_ecrit("POUTRE", "FLEXION", {1, "B", "Q", {0.0, 0.04, 0.0}, {{0.0, 0.04, 0.0}, false}});
}

// Solicits the beam of FLEXION under the effort with the composition given;
// the error file's lines since.
std::string solliciter_compose(ChecksRun& run, std::string_view titre, const std::array<double, 3>& effort,
                               const CompositionEffort& composition) {
  CalculEntree calcul;
  calcul.nom_section = "POUTRE";
  calcul.nom_sollicitations = "FLEXION";
  calcul.i = 1;
  calcul.numero_section = run.preparer("POUTRE");
  calcul.options.deformations_bornees = true;
  const CoupleEtatLimite etat{std::string(kServ), "ELU_DURABLE", ChecksRun::etat("B30", "ELU_DURABLE")};
  // Taken after the preparation, so that the returned text holds only what the solicitation itself
  // adds.
  const std::size_t avant = run.erreurs().size();
  KVO_SOLLICITER_SECTION(calcul, etat, titre, effort, {}, composition);
  return run.erreurs().substr(avant);
}

// The Ry the note prints for the beam under N and My.
std::string ry_imprime(double n, double my) {
  ChecksRun run(kPoutre);
  CalculEntree calcul;
  calcul.nom_section = "POUTRE";
  calcul.numero_section = run.preparer("POUTRE");
  calcul.options.deformations_bornees = true;
  const CoupleEtatLimite etat{std::string(kServ), "ELU_DURABLE", ChecksRun::etat("B30", "ELU_DURABLE")};
  KVO_SOLLICITER_SECTION(calcul, etat, "Reference", {n, my, 0.0});
  const std::string& txt = run.txt();
  const std::size_t ry = txt.find("* Ry: ");
  EXPECT_NE(ry, std::string::npos) << txt;
  if (ry == std::string::npos) return {};
  // The first match is the section's own plane, printed ahead of the zone chapters. The 6 is the
  // length of the marker "* Ry: ", and the value runs to the end of its line.
  return txt.substr(ry + 6, txt.find('\n', ry) - ry - 6);
}

// The effort as written is the sum its composition gives: the terms of each
// part, the kept efforts as written times their factors, the parts added in
// order, whatever the title holds. Where the same sum as read is not the
// effort handed (an effort carried over phases), or a term is not kept, the
// effort is found among the kept ones by its value alone: a sum of two is
// then not compared.
TEST(Solicitation, EffortAsWrittenFromItsComposition) {
  // nombre says how many entries of termes count, so it has to be set along with them. deux holds
  // both efforts in one part, p and q hold one each as two parts, and aucun has no term filled in.
  TermesEffort deux;
  deux.termes = {TermeEffort{0, 1.35}, TermeEffort{1, 1.5}};
  deux.nombre = 2;
  TermesEffort p;
  p.termes[0] = {0, 1.0};
  p.nombre = 1;
  TermesEffort q;
  q.termes[0] = {1, 1.5};
  q.nombre = 1;
  const TermesEffort aucun;
  // As read, My = 1.35 × 0.05 + 1.5 × 0.04 = 0.1275; as written, the first effort's 0.06 makes it
  // 0.141. Each sum is spelled out term by term, in the order of the composition, so that it can
  // match the sum rebuilt from the kept efforts.
  const std::array<double, 3> somme{1.35 * 0.01 + 1.5 * 0.0, 1.35 * 0.05 + 1.5 * 0.04, 0.0};
  const std::array<double, 3> p_plus_q{0.01 + 1.5 * 0.0, 0.05 + 1.5 * 0.04, 0.0};
  struct Cas {
    const char* nom;
    std::array<double, 3> effort;
    CompositionEffort composition;
    // nullopt marks a case where no line may name the effort. In the third case, for instance, the
    // moment handed is 0.1285 and the terms give 0.1275, so the composition can't be used.
    std::optional<std::array<double, 2>> ecrit;  // N and My as written, none where not compared
  } cas[] = {
      {"two terms", somme, {{&deux, nullptr}}, std::array<double, 2>{1.35 * 0.01, 1.35 * 0.06 + 1.5 * 0.04}},
      {"a part and a part", p_plus_q, {{&p, &q}}, std::array<double, 2>{0.01, 0.06 + 1.5 * 0.04}},
      {"not the sum handed", {somme[0], somme[1] + 0.001, 0.0}, {{&deux, nullptr}}, std::nullopt},
      {"a term not kept", somme, {{&aucun, nullptr}}, std::nullopt},
      {"no composition", somme, {}, std::nullopt},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::string attendu;
    // Worked out before the run below is opened, because ry_imprime opens and closes a run of its
    // own.
    if (c.ecrit) attendu = " pour " + ry_imprime((*c.ecrit)[0], (*c.ecrit)[1]) + " sur la section ecrite";
    ChecksRun run(kPoutre);
    garder_efforts_flexion();
    const std::string erreurs = solliciter_compose(run, "A + B_max - ELU", c.effort, c.composition);
    if (!c.ecrit) {
      // Only a line naming this effort is ruled out; other messages in the error file are
      // tolerated.
      EXPECT_EQ(erreurs.find("Effort A + B_max - ELU"), std::string::npos) << erreurs;
      continue;
    }
    EXPECT_NE(erreurs.find("Effort A + B_max - ELU : deformee calculee en simple precision : Ry "), std::string::npos)
        << erreurs;
    EXPECT_NE(erreurs.find(attendu), std::string::npos) << attendu << "\n" << erreurs;
  }
}

}  // namespace
}  // namespace kvo::testing
