// The solicitation of a section under one effort.
#include "checks/solicitation.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "checks/calculation_record.h"
#include "checks/strain_chapter.h"
#include "checks/zone_tables.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/effort_records.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/run_context.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/mechanics/verdict_margin.h"
#include "engine/optimiser/design_support.h"
#include "engine/store/list.h"
#include "engine/store/section.h"
#include "engine/store/trace.h"
#include "input/study_as_written.h"
#include "sections/engine_copy_as_written.h"
#include "sections/section.h"
#include "sections/section_edition.h"
#include "sections/section_lookups.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "report/note_writer.h"

namespace kvo {
namespace {

// Width of the effort's title in its heading.
constexpr std::size_t LARGEUR_TITRE_EFFORT = 300;

// The verdict of the note, in bold in the HTML note, of a class that the
// style sheet colours: green for an equilibrium, red for a failure.
OptionsHtml verdict(bool equilibre) {
  OptionsHtml options;
  options.prefixe = equilibre ? "<b class='resultat_justifie'>" : "<b class='resultat_non_justifie'>";
  options.suffixe = "</b>";
  return options;
}

// The origin of the load frame is written 0 where it lies within the noise
// of the section's extent (a centre of gravity on the data's axis), as the
// section's characteristics write it.
void ecrire_effort_et_repere(std::string_view label_situation, std::string_view label_etat_limite,
                             const std::array<double, 3>& effort, double y0, double z0, double angle,
                             double etendue) {
  UTL_02_ECRIRE_PUCE("Situation    : " + std::string(text::trim_right(label_situation)));
  UTL_02_ECRIRE_PUCE("Etat_limite  : " + std::string(text::trim_right(label_etat_limite)));
  const auto nombre = [](double valeur) { return std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_DOUBLE(valeur))); };
  UTL_02_ECRIRE_PUCE("Repere       :  y : " + nombre(fmt::without_noise(y0, etendue)) +
                     " - z : " + nombre(fmt::without_noise(z0, etendue)) +
                     " - angle : " + nombre(angle * (180.0 / std::numbers::pi)));
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Nx: " + KVO_CHAINE_NUMERIQUE_DOUBLE(effort[0]));
  UTL_02_ECRIRE_PUCE("My: " + KVO_CHAINE_NUMERIQUE_DOUBLE(effort[1]));
  UTL_02_ECRIRE_PUCE("Mz: " + KVO_CHAINE_NUMERIQUE_DOUBLE(effort[2]));
  UTL_02_FIN_PUCE();
}

// The bullets of the plane found, one level deeper; the remark on phased
// calculations inside that level or after it.
void ecrire_deformations(std::int32_t numero_section_sc2, const std::array<double, 3>& deformee,
                         bool remarque_dans_la_liste) {
  static constexpr std::string_view REMARQUE =
      " (*) Attention : En mode phasage, il s agit de l incrément courant de déformation de la section";
  // Each term within the noise of the plane is written 0; the zones' own
  // planes are read again for this effort.
  chapitre::oublier_echelle_section();
  const std::array<double, 3> deform_section =
      chapitre::plan_sans_bruit(numero_section_sc2, deformee, chapitre::echelle_section(numero_section_sc2, deformee));
  UTL_02_ECRIRE_PUCE("Déformations de la section (*): ");
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Ex: " + KVO_CHAINE_DEFORMATION(deform_section[0]));
  UTL_02_ECRIRE_PUCE("Ry: " + KVO_CHAINE_DEFORMATION(deform_section[1]));
  UTL_02_ECRIRE_PUCE("Rz: " + KVO_CHAINE_DEFORMATION(deform_section[2]));
  if (remarque_dans_la_liste) UTL_02_ECRIRE_NOTE(REMARQUE);
  UTL_02_FIN_PUCE();
  if (!remarque_dans_la_liste) UTL_02_ECRIRE_NOTE(REMARQUE);
}

}  // namespace

ResultatSollicitation calculer_sollicitation(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                             const std::array<double, 3>& effort) {
  ResultatSollicitation r;
  SC2_STATUT statut;
  SC2_SOLLICITER_SECTION(calcul.options.deformations_bornees, calcul.numero_section, etat.numero_etat_limite, effort,
                         r.deformee, statut);
  KVO_ASSERT(statut.code == 0 || statut.code == ERR_EPSILON_LIM || statut.code == ERR_EQUILIBRE,
             "Kvo_Solliciter_section : Cas impossible");
  r.code = statut.code;
  return r;
}

namespace {

// The console line of an effort that finds no plain equilibrium.
void signaler_echec(const ResultatSollicitation& r, const std::string& titre) {
  if (r.code == ERR_EPSILON_LIM) console().list({"==> Equilibre mais déformée limite dépassée sous :", titre});
  if (r.code == ERR_EQUILIBRE) console().list({"==> Non Equilibre sous :", titre});
}

}  // namespace

ResultatSollicitation solliciter_sans_note(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                           std::string_view titre_effort, const std::array<double, 3>& effort) {
  const ResultatSollicitation r = calculer_sollicitation(calcul, etat, effort);
  signaler_echec(r, std::string(text::trim(titre_effort)));
  return r;
}

namespace {

// What the comparisons of the entry being justified take of the study as
// written, found once for the entry: its set's efforts and frame as read
// and written, its section as written and whether it is prestressed.
struct FacteursEntree {
  std::string nom_section, nom_sollicitations, etat_limite, situation;
  std::int32_t i = 0;
  const EffortsGardes* gardes = nullptr;    // the set's efforts as written
  const SectionEcrite* ecrite = nullptr;    // its section as written
  std::optional<std::array<NombreLu, 3>> repere;  // the set's frame as read
  bool precontrainte = false;               // its section is prestressed
  double deplacement = 0.0;  // the most a point of the section as written moved (m)
};

FacteursEntree& facteurs_memorises() {
  static FacteursEntree instance;
  return instance;
}

void reinitialiser_facteurs() { facteurs_memorises() = FacteursEntree(); }

const bool facteurs_registered = register_run_context("solicitation_facteurs", &reinitialiser_facteurs);

FacteursEntree& facteurs_entree(const CalculEntree& calcul) {
  FacteursEntree& f = facteurs_memorises();
  if (f.i != calcul.i || f.nom_section != calcul.nom_section || f.nom_sollicitations != calcul.nom_sollicitations ||
      f.etat_limite != calcul.propre.LABEL_ETAT_LIMITE || f.situation != calcul.propre.LABEL_SITUATION) {
    f = FacteursEntree{calcul.nom_section,
                       calcul.nom_sollicitations,
                       calcul.propre.LABEL_ETAT_LIMITE,
                       calcul.propre.LABEL_SITUATION,
                       calcul.i,
                       efforts_gardes(calcul.nom_section, calcul.nom_sollicitations),
                       section_ecrite(calcul.nom_section),
                       repere_ecrit(calcul.nom_section, calcul.nom_sollicitations),
                       KVO_EST_SECTION_PRECONTRAINTE(calcul.nom_section)};
    if (f.ecrite != nullptr)
      for (std::size_t k = 0; k < f.ecrite->deplaces.size() && k < f.ecrite->lus.size(); ++k)
        f.deplacement = std::max(f.deplacement, std::hypot(f.ecrite->deplaces[k].y - f.ecrite->lus[k].y,
                                                           f.ecrite->deplaces[k].z - f.ecrite->lus[k].z));
  }
  return f;
}

// The effort's chapter once its plane is known.
void ecrire_sollicitation(const CalculEntree& calcul, const CoupleEtatLimite& etat, const std::string& titre,
                          const std::array<double, 3>& effort, const ChapitreSollicitation& chapitre,
                          const ResultatSollicitation& r) {
  double y0 = 0.0;
  double z0 = 0.0;
  double angle = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(calcul.numero_section, y0, z0, angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");

  UTL_02_ECRIRE_TITRE("Efforts : " + std::string(text::trim_right(text::cut(titre, LARGEUR_TITRE_EFFORT))), 3);
  if (chapitre.numero_sommaire != nullptr)
    UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, chapitre.numero_sommaire);
  if (chapitre.commentaires) {
    UTL_02_DEBUT_PUCE();
    for (const std::string& ligne : *chapitre.commentaires) UTL_02_ECRIRE_PUCE(std::string(text::trim_right(ligne)));
    UTL_02_FIN_PUCE();
  }
  UTL_02_DEBUT_PUCE();
  ecrire_effort_et_repere(etat.LABEL_SITUATION, etat.LABEL_ETAT_LIMITE, effort, y0, z0, angle,
                          chapitre::demi_etendue_section(calcul.numero_section));

  if (r.code == ERR_EPSILON_LIM) {
    UTL_02_ECRIRE_PUCE("Résultat : Equilibre mais déformée limite dépassée sous : " + titre, nullptr, nullptr,
                       verdict(false));
    ecrire_deformations(calcul.numero_section, r.deformee, false);
    KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(calcul.nom_section, calcul.numero_section, etat.numero_etat_limite,
                                                r.deformee, facteurs_entree(calcul).ecrite);
  } else if (r.code == ERR_EQUILIBRE) {
    UTL_02_ECRIRE_TEXTE("Résultat : Non Equilibre sous : " + titre + "(*)", nullptr, nullptr, verdict(false));
    UTL_02_ECRIRE_NOTE(" (*) Basculer en mode deformations non bornées pour identifier les zones de depassement(*)");
  } else {
    UTL_02_ECRIRE_PUCE("Résultat : Equilibre sous : " + titre, nullptr, nullptr, verdict(true));
    ecrire_deformations(calcul.numero_section, r.deformee, true);
    KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(calcul.nom_section, calcul.numero_section, etat.numero_etat_limite,
                                                r.deformee, facteurs_entree(calcul).ecrite);
    console().list({"==> Equilibre sous :", titre});
  }
  signaler_echec(r, titre);
  UTL_02_FIN_PUCE();
}

}  // namespace

namespace {

std::string nom_verdict(std::int32_t code) {
  if (code == ERR_EPSILON_LIM) return "Equilibre mais déformée limite dépassée";
  if (code == ERR_EQUILIBRE) return "Non Equilibre";
  return "Equilibre";
}

// The remedy of a result that the rounding changes: the coordinates (the
// section's points, a set's frame), the efforts' values, or both.
std::string remede(bool coordonnees, bool efforts) {
  if (coordonnees && efforts) return "ecrire les coordonnees et les efforts avec D";
  if (efforts) return "ecrire les efforts avec D";
  return "ecrire les coordonnees avec D";
}

// The words a remedy names, as the data write them, each word and value
// once: " (Y_CE = 1000.35 : 1000.35D0, Z_CE = 12.45 : 12.45D0)", the
// coordinates first, then the efforts' components (" (Y_CE = 1000.35 :
// 1000.35D0, MY = 52.05 : 52.05D0)"); more than kMotsNommesUnAUn of a kind
// are counted (" (8 coordonnees)", " (6 composantes d efforts)"); none,
// nothing.
std::string mots_a_ecrire(const std::vector<CoordonneeEcrite>& coordonnees,
                          const std::vector<CoordonneeEcrite>& composantes = {}) {
  std::string t;
  const auto ajouter = [&t](const std::vector<CoordonneeEcrite>& mots, const char* compte) {
    std::vector<const CoordonneeEcrite*> distincts;
    for (const CoordonneeEcrite& c : mots) {
      const bool vu = std::any_of(distincts.begin(), distincts.end(), [&](const CoordonneeEcrite* d) {
        return d->mot == c.mot && d->ecrite == c.ecrite;
      });
      if (!vu) distincts.push_back(&c);
    }
    if (distincts.size() > kMotsNommesUnAUn) {
      t += (t.empty() ? " (" : ", ") + std::to_string(distincts.size()) + compte;
      return;
    }
    for (const CoordonneeEcrite* c : distincts)
      t += (t.empty() ? " (" : ", ") + c->mot + " = " + texte_reel(c->ecrite) + " : " + texte_reel_d(c->ecrite);
  };
  ajouter(coordonnees, " coordonnees");
  ajouter(composantes, " composantes d efforts");
  return t.empty() ? t : t + ")";
}

// A load frame: its origin (m) and its angle (radians).
struct RepereCharge {
  double y0 = 0.0;
  double z0 = 0.0;
  double angle = 0.0;
};

// The strain that a plane given in the load frame gives at the point (y, z)
// of the data frame.
double deformation_en(const std::array<double, 3>& plan, const RepereCharge& repere, double y, double z) {
  const double c = std::cos(repere.angle);
  const double s = std::sin(repere.angle);
  const double dy = y - repere.y0;
  const double dz = z - repere.z0;
  return plan[0] + plan[1] * (dz * c - dy * s) - plan[2] * (dy * c + dz * s);
}

// A result with what places its plane: its load frame and the middle of
// its section's box (data frame).
struct ResultatPlace {
  ResultatSollicitation resultat;
  RepereCharge repere;
  std::array<double, 2> milieu{0.0, 0.0};
};

// The noise of a strain plane that the search found, as a part of its
// scale: the search refines the plane until it gives its efforts to about
// 1E-10 of their size, and the plane is the same to far less than the
// finest figure the zones' tables print (a stress of 4.4203 MPa in a steel
// bar moves by its last digit for 5E-10 of strain, a fourth of kBruitCalcul
// of a plane of 2E-3).
constexpr double kBruitPlanRecherche = 1.0e-8;

// What the zones' tables print otherwise under the plane as written (empty
// where nothing): the strain and the stress at each point of each active
// contour and reinforcement, as KVO_EDITER_DEFORMATIONS_CONTRAINTES_ZONE
// prints them, the plane as read at the point as read against the plane as
// written at the point as written (the zone's own strain as read beside
// both). A figure printed otherwise counts where the strains differ beyond
// the plane's noise (kBruitPlanRecherche of its scale): the stress named
// before the strain, the first point of the zones in their order.
std::string difference_tableaux(const CalculEntree& calcul, std::int32_t numero_etat_limite, const ResultatPlace& lu,
                                const ResultatPlace& ecrit, double echelle_plan, double* relatif) {
  const SectionEcrite* section_ecrite_ = facteurs_entree(calcul).ecrite;
  const std::int32_t section = calcul.numero_section;
  const std::array<double, 3>& plan_lu = lu.resultat.deformee;
  const std::array<double, 3>& plan_ecrit = ecrit.resultat.deformee;
  const double echelle_lue = chapitre::echelle_section(section, plan_lu);
  const double echelle_ecrite = chapitre::echelle_section(section, plan_ecrit);
  const double bruit = kBruitPlanRecherche * echelle_plan;
  const std::int32_t n = KVO_GET_NOMBRE_ZONES_SECTION(calcul.nom_section);
  SC2_STATUT statut;
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_ZONE* zone = zone_de(&KVO_GET_PT_ZONE_SECTION(calcul.nom_section, i));
    if (zone == nullptr || !(zone->est(ZoneKind::Contour) || zone->est(ZoneKind::Ferraillage))) continue;
    const std::int32_t numero_zone = zone->GET_NUMERO_ZONE_SC2();
    if (!chapitre::est_active(section, numero_zone)) continue;
    std::int32_t p = 0;
    SC2_LIRE_NBRE_PTS_ZONE(section, numero_zone, p, statut);
    if (statut.code != 0 || p <= 0) continue;
    std::vector<std::int32_t> points(static_cast<std::size_t>(p));
    SC2_LIRE_LISTE_PTS_ZONE(section, numero_zone, points, statut);
    if (statut.code != 0) continue;
    std::int32_t materiau = 0;
    SC2_LIRE_NUM_MATERIAU(section, numero_zone, materiau, statut);
    if (statut.code != 0) continue;
    chapitre::Bornes bornes;
    SC2_LIRE_BORNES_LOI(materiau, numero_etat_limite, bornes.eps_min, bornes.eps_max, statut);
    if (statut.code != 0) continue;
    for (std::size_t k = 0; k < points.size(); ++k) {
      double y = 0.0;
      double z = 0.0;
      SC2_LIRE_POINT(section, points[k], y, z, statut);
      if (statut.code != 0) continue;
      double eps_plan = 0.0;
      double eps = 0.0;
      double eps_autre = 0.0;
      SC2_DEFORMATION_POINT_ZONE(section, numero_zone, y, z, plan_lu, eps_plan, eps, eps_autre, statut);
      if (statut.code != 0) continue;
      std::array<double, 2> place{y, z};
      if (section_ecrite_ != nullptr)
        if (const auto ecrite = point_ecrit(*section_ecrite_, points[k])) place = *ecrite;
      const double eps_ecrit = eps + (deformation_en(plan_ecrit, ecrit.repere, place[0], place[1]) -
                                      deformation_en(plan_lu, lu.repere, y, z));
      if (!(std::fabs(eps_ecrit - eps) > bruit)) continue;
      const bool hors_lu = chapitre::hors_bornes(eps, bornes);
      const bool hors_ecrit = chapitre::hors_bornes(eps_ecrit, bornes);
      const chapitre::PointTableau net_lu =
          chapitre::point_sans_bruit(section, numero_zone, numero_etat_limite, eps, hors_lu, echelle_lue);
      const chapitre::PointTableau net_ecrit =
          chapitre::point_sans_bruit(section, numero_zone, numero_etat_limite, eps_ecrit, hors_ecrit, echelle_ecrite);
      const std::string sigma_lu = chapitre::texte_contrainte(net_lu.sigma, hors_lu);
      const std::string sigma_ecrit = chapitre::texte_contrainte(net_ecrit.sigma, hors_ecrit);
      const std::string eps_lu_texte(text::trim(KVO_CHAINE_DEFORMATION(net_lu.eps)));
      const std::string eps_ecrit_texte(text::trim(KVO_CHAINE_DEFORMATION(net_ecrit.eps)));
      const bool par_la_contrainte = sigma_lu != sigma_ecrit;
      if (!par_la_contrainte && eps_lu_texte == eps_ecrit_texte) continue;
      const double a = par_la_contrainte ? net_lu.sigma : net_lu.eps;
      const double b = par_la_contrainte ? net_ecrit.sigma : net_ecrit.eps;
      if (relatif != nullptr)
        *relatif = std::max(std::fabs(a), std::fabs(b)) > 0.0 ? std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b))
                                                             : 0.0;
      const KVO_POINT& point = chapitre::point_zone(*zone, static_cast<std::int32_t>(k) + 1);
      return "deformee calculee en simple precision : " + std::string(par_la_contrainte ? "Sigma " : "Epsilon ") +
             (par_la_contrainte ? sigma_lu : eps_lu_texte) + " pour " + (par_la_contrainte ? sigma_ecrit : eps_ecrit_texte) +
             " au point " + std::to_string(point.m_le_numero) + " de " +
             std::string(text::trim_right(zone->GET_NOM_ZONE()));
    }
  }
  return {};
}

// What a strain plane printed otherwise says (empty where none): its
// figures as the note writes them (the terms within the noise of the plane
// written 0) differ, and the planes differ by more than the noise of their
// computation. Both weigh by the strains over the section: the scale of a
// plane is the largest strain it gives there, bounded by its strain at the
// middle of the section's box plus its curvatures times the section's
// radius about that middle (the largest distance of a point from it), as
// the note's own scale of strains; the difference of two planes is the same
// bound of the difference of their strains. A strain at the frame's origin
// far from the section (Ex about the data origin) moves by its curvatures'
// noise times the lever: weighed at the section, that noise is no change.
std::string difference_plan(const CalculEntree& calcul, std::int32_t numero_etat_limite, const ResultatPlace& lu,
                            const ResultatPlace& ecrit, double* relatif) {
  const std::array<double, 3>& plan_lu = lu.resultat.deformee;
  const std::array<double, 3>& plan_ecrit = ecrit.resultat.deformee;
  const double rayon = chapitre::rayon_section(calcul.numero_section);
  const double milieu_lu = deformation_en(plan_lu, lu.repere, lu.milieu[0], lu.milieu[1]);
  const double milieu_ecrit = deformation_en(plan_ecrit, ecrit.repere, ecrit.milieu[0], ecrit.milieu[1]);
  const auto echelle = [&](const std::array<double, 3>& plan, double milieu) {
    return std::fabs(milieu) + (std::fabs(plan[1]) + std::fabs(plan[2])) * rayon;
  };
  const double echelle_plan = std::max(echelle(plan_lu, milieu_lu), echelle(plan_ecrit, milieu_ecrit));
  const double bruit = kBruitCalcul * echelle_plan;
  const std::array<double, 3> ecarts{std::fabs(milieu_lu - milieu_ecrit), std::fabs(plan_lu[1] - plan_ecrit[1]) * rayon,
                                     std::fabs(plan_lu[2] - plan_ecrit[2]) * rayon};
  // A plane within the search's noise prints its tables alike; one that
  // moved beyond it and prints its terms alike may still move a figure of
  // the zones' tables, which resolve finer than the plane's own terms.
  const double ecart_plan = ecarts[0] + ecarts[1] + ecarts[2];
  if (!(ecart_plan > kBruitPlanRecherche * echelle_plan)) return {};
  if (!(ecart_plan > bruit)) return difference_tableaux(calcul, numero_etat_limite, lu, ecrit, echelle_plan, relatif);
  // The figures as ecrire_deformations writes them, each plane's terms
  // within its own noise written 0.
  const auto sans_bruit = [&](const std::array<double, 3>& plan) {
    return chapitre::plan_sans_bruit(calcul.numero_section, plan, chapitre::echelle_section(calcul.numero_section, plan));
  };
  const auto imprime = [](const std::array<double, 3>& net) {
    std::array<std::string, 3> textes;
    for (std::size_t k = 0; k < 3; ++k) textes[k] = std::string(text::trim(KVO_CHAINE_DEFORMATION(net[k])));
    return textes;
  };
  const std::array<double, 3> net_lu = sans_bruit(plan_lu);
  const std::array<double, 3> net_ecrit = sans_bruit(plan_ecrit);
  const std::array<std::string, 3> textes_lus = imprime(net_lu);
  const std::array<std::string, 3> textes_ecrits = imprime(net_ecrit);
  // The figure named is, of those the rule finds changed (printed
  // otherwise, by more than the plane's noise, not the noise of a zero:
  // figure_differe, Ex by its value at the middle of the section, each
  // curvature by its strain over the section's radius), the one that moved
  // most against its own size. A figure printed otherwise within the noise
  // (a curvature of 2E-10 against 0) is not a change: where no other is,
  // nothing is said.
  static constexpr std::array<std::string_view, 3> NOMS = {"Ex", "Ry", "Rz"};
  std::size_t nomme = NOMS.size();
  double pire = -1.0;
  const std::array<double, 3> lues{milieu_lu, plan_lu[1] * rayon, plan_lu[2] * rayon};
  const std::array<double, 3> ecrites{milieu_ecrit, plan_ecrit[1] * rayon, plan_ecrit[2] * rayon};
  for (std::size_t k = 0; k < NOMS.size(); ++k) {
    const CaracteristiqueImprimee figure{std::string(NOMS[k]), textes_lus[k], textes_ecrits[k], lues[k], ecrites[k],
                                         echelle_plan, '\0', true};
    if (!figure_differe(figure)) continue;
    const double taille = std::max(std::fabs(plan_lu[k]), std::fabs(plan_ecrit[k]));
    const double relatif = taille > 0.0 ? std::fabs(plan_lu[k] - plan_ecrit[k]) / taille : 0.0;
    if (relatif > pire) {
      pire = relatif;
      nomme = k;
    }
  }
  if (nomme == NOMS.size()) return difference_tableaux(calcul, numero_etat_limite, lu, ecrit, echelle_plan, relatif);
  if (relatif != nullptr) *relatif = pire;
  return "deformee calculee en simple precision : " + std::string(NOMS[nomme]) + " " + textes_lus[nomme] + " pour " +
         textes_ecrits[nomme];
}

// What differs between two results of the same effort (empty where
// nothing): the verdicts, or, where both print the strain plane, the plane.
std::string difference(const CalculEntree& calcul, std::int32_t numero_etat_limite, const ResultatPlace& lu,
                       const ResultatPlace& ecrit, double* relatif = nullptr) {
  if (ecrit.resultat.code != lu.resultat.code)
    return nom_verdict(lu.resultat.code) + " sur la section lue en simple precision, " +
           nom_verdict(ecrit.resultat.code);
  if (lu.resultat.code == ERR_EQUILIBRE) return {};
  return difference_plan(calcul, numero_etat_limite, lu, ecrit, relatif);
}

// The section solicited on the study as written under the effort: each
// point that single precision moved at its place as written (none without
// the section as written), under the load frame given, without a word to
// the trace, the search starting from the plane depart (the zero plane, as
// a run solicits). Under the section's frame as it stands (repere_lu), the
// section itself is solicited, its points put back after; under another,
// its engine copy. The code of a frame or a calculation that fails is
// returned.
ResultatSollicitation solliciter_copie(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                       const SectionEcrite* ecrite, const RepereCharge& repere,
                                       const RepereCharge& repere_lu, const std::array<double, 3>& effort,
                                       const std::array<double, 3>& depart = {0.0, 0.0, 0.0}) {
  if (repere.y0 == repere_lu.y0 && repere.z0 == repere_lu.z0 && repere.angle == repere_lu.angle)
    return sur_la_section_placee_ecrite(calcul.numero_section, ecrite, [&](std::int32_t section) {
      ResultatSollicitation r;
      r.deformee = depart;
      SC2_STATUT statut;
      SC2_SOLLICITER_SECTION(calcul.options.deformations_bornees, section, etat.numero_etat_limite, effort, r.deformee,
                             statut);
      r.code = statut.code;
      return r;
    });
  return sur_la_copie_ecrite(calcul.numero_section, ecrite, [&](std::int32_t copie) {
    ResultatSollicitation r;
    r.deformee = depart;
    SC2_STATUT repere_statut;
    SC2_FIXER_REPERE_SOLLICITATION(copie, repere.y0, repere.z0, repere.angle, repere_statut);
    SC2_STATUT calcul_statut;
    if (repere_statut.code == 0)
      SC2_SOLLICITER_SECTION(calcul.options.deformations_bornees, copie, etat.numero_etat_limite, effort, r.deformee,
                             calcul_statut);
    r.code = repere_statut.code != 0 ? repere_statut.code : calcul_statut.code;
    return r;
  });
}

bool calcul_possible(const ResultatSollicitation& r) {
  return r.code == 0 || r.code == ERR_EPSILON_LIM || r.code == ERR_EQUILIBRE;
}

// The effort as written of an effort the combinations made: each part of
// its composition the sum of its terms, each kept effort as written times
// its factor, added in order, the parts added in order, as the effort was
// made of the efforts as read. Where the same sum of the terms as read is
// not the effort handed (a phased state's effort carried over its phases),
// or a term is not kept (an effort given in a zone's frame), none.
std::optional<EffortEcrit> composition_ecrite(const CalculEntree& calcul, const CompositionEffort& composition,
                                              const std::array<double, 3>& effort) {
  const EffortsGardes* gardes = facteurs_entree(calcul).gardes;
  if (gardes == nullptr || composition.parties[0] == nullptr) return std::nullopt;
  std::array<double, 3> lu{0.0, 0.0, 0.0};
  EffortEcrit ecrit;
  for (std::size_t p = 0; p < composition.parties.size(); ++p) {
    const TermesEffort* partie = composition.parties[p];
    if (partie == nullptr) break;
    if (partie->nombre < 1) return std::nullopt;
    std::array<double, 3> partie_lue{0.0, 0.0, 0.0};
    std::array<double, 3> partie_ecrite{0.0, 0.0, 0.0};
    for (std::int32_t t = 0; t < partie->nombre; ++t) {
      const TermeEffort& terme = partie->termes[static_cast<std::size_t>(t)];
      if (terme.effort < 0 || static_cast<std::size_t>(terme.effort) >= gardes->efforts.size()) return std::nullopt;
      const EffortGarde& garde = gardes->efforts[static_cast<std::size_t>(terme.effort)];
      for (std::size_t k = 0; k < 3; ++k) {
        partie_lue[k] = t == 0 ? terme.facteur * garde.lu[k] : partie_lue[k] + terme.facteur * garde.lu[k];
        partie_ecrite[k] = t == 0 ? terme.facteur * garde.ecrit.valeurs[k]
                                  : partie_ecrite[k] + terme.facteur * garde.ecrit.valeurs[k];
      }
      ecrit.change = ecrit.change || garde.ecrit.change;
    }
    for (std::size_t k = 0; k < 3; ++k) {
      lu[k] = p == 0 ? partie_lue[k] : lu[k] + partie_lue[k];
      ecrit.valeurs[k] = p == 0 ? partie_ecrite[k] : ecrit.valeurs[k] + partie_ecrite[k];
    }
  }
  if (lu != effort) return std::nullopt;
  return ecrit;
}

// The kinds of change a comparison with the study as written says, in the
// order of GenreEcart: a verdict, a strain plane, a comparison impossible,
// a phased set, an effort after the tensioning, a designed section.
enum class GenreEcart { verdict, deformee, impossible, phasee, tension, dimensionnee };

// Whether the kind is said without a second calculation on the section as
// written (its words do not end "sur la section ecrite").
bool sans_section(GenreEcart genre) { return genre != GenreEcart::verdict && genre != GenreEcart::deformee; }

// What the comparisons of a set said, by kind: the first said in full, on
// the console and in the notes beside its effort; the others in the error
// file only, and once the set is justified one line with their count and
// the largest change (dire_ecarts_du_jeu).
struct EcartsDuJeu {
  std::string nom_sollicitations;
  std::map<GenreEcart, Recueil> genres;
  std::vector<GenreEcart> ordre;
};

EcartsDuJeu& ecarts_du_jeu() {
  static EcartsDuJeu instance;
  return instance;
}

void reinitialiser_ecarts() { ecarts_du_jeu() = EcartsDuJeu(); }

const bool ecarts_registered = register_run_context("solicitation_ecarts", &reinitialiser_ecarts);

// Says one comparison's change: genre its kind, ecart its words after the
// effort's title, taille the size that orders the changes of a kind.
void dire_ecart(const CalculEntree& calcul, GenreEcart genre, const std::string& titre, const std::string& ecart,
                const std::string& remede, double taille) {
  EcartsDuJeu& jeu = ecarts_du_jeu();
  const std::string nom(text::trim(calcul.nom_sollicitations));
  if (jeu.nom_sollicitations != nom) {
    jeu = EcartsDuJeu();
    jeu.nom_sollicitations = nom;
  }
  const auto [it, nouveau] = jeu.genres.try_emplace(genre);
  if (nouveau) jeu.ordre.push_back(genre);
  const std::string message = " Effort " + titre + " : " + ecart + (sans_section(genre) ? "" : " sur la section ecrite") +
                              (remede.empty() ? "" : " ; " + remede);
  if (it->second.compter(taille, message, ecart, titre, remede)) {
    KVO_MESSAGE_AVERTISSEMENT(message);
    UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
  }
}

// A set's own frame (REPE Y Z ANGL) as written, and whether single
// precision changed it.
RepereCharge repere_comme_ecrit(const std::array<NombreLu, 3>& lus, bool& arrondi) {
  RepereCharge repere{lus[0].valeur_ecrite(), lus[1].valeur_ecrite(), lus[2].valeur_ecrite() * std::numbers::pi / 180.0};
  arrondi = false;
  for (const NombreLu& n : lus) arrondi = arrondi || n.valeur_ecrite() != n.lue;
  return repere;
}

// The components a remedy names of the efforts an effort handed is made
// of: each N, MY and MZ of the set's efforts as kept that single precision
// changed, taken from its composition, or else from the effort kept that
// it equals, or equals times one factor; none where none is kept (an
// effort given in a zone's frame), and the remedy names the efforts.
std::vector<CoordonneeEcrite> composantes_nommees(const CalculEntree& calcul, const CompositionEffort& composition,
                                                  const std::array<double, 3>& effort) {
  std::vector<CoordonneeEcrite> nommees;
  const EffortsGardes* gardes = facteurs_entree(calcul).gardes;
  if (gardes == nullptr) return nommees;
  const auto nommer = [&nommees](const EffortGarde& garde) {
    constexpr std::array<std::string_view, 3> MOTS{"N", "MY", "MZ"};
    for (std::size_t k = 0; k < 3; ++k)
      if (garde.lu[k] != garde.ecrit.valeurs[k])
        nommees.push_back({std::string(MOTS[k]), garde.lu[k], garde.ecrit.valeurs[k]});
  };
  if (composition.parties[0] != nullptr) {
    for (const TermesEffort* partie : composition.parties) {
      if (partie == nullptr) break;
      for (std::int32_t t = 0; t < partie->nombre; ++t) {
        const std::int32_t i = partie->termes[static_cast<std::size_t>(t)].effort;
        if (i >= 0 && static_cast<std::size_t>(i) < gardes->efforts.size())
          nommer(gardes->efforts[static_cast<std::size_t>(i)]);
      }
    }
    return nommees;
  }
  // The effort kept that the effort handed equals, or equals times one
  // factor, as effort_ecrit finds it.
  double facteur = 1.0;
  const EffortGarde* trouve = effort_garde(*gardes, effort, facteur);
  if (trouve != nullptr) nommer(*trouve);
  return nommees;
}

// The coordinates a remedy names: those of the section as written whose
// rounding passes single precision's own rounding of the section (any
// rounding, with toutes: a verdict), and the set's frame's where its
// rounding counts, so that writing them with D gives a run that says
// nothing; with the efforts' components given (composantes_nommees).
std::string coordonnees_nommees(const CalculEntree& calcul, const SectionEcrite* ecrite, bool repere_arrondi,
                                bool toutes, const std::vector<CoordonneeEcrite>& composantes = {}) {
  std::vector<CoordonneeEcrite> nommees;
  if (ecrite != nullptr) {
    const double arrondi = static_cast<double>(std::numeric_limits<float>::epsilon()) * ecrite->lue.etendue;
    for (const CoordonneeEcrite& c : ecrite->ecrites)
      if (toutes || std::fabs(c.lue - c.ecrite) > arrondi) nommees.push_back(c);
  }
  if (repere_arrondi)
    if (const auto& lus = facteurs_entree(calcul).repere) {
      constexpr std::array<std::string_view, 3> MOTS{"REPE Y", "REPE Z", "REPE ANGL"};
      for (std::size_t k = 0; k < 3; ++k)
        if ((*lus)[k].valeur_ecrite() != (*lus)[k].lue)
          nommees.push_back({std::string(MOTS[k]), (*lus)[k].lue, (*lus)[k].valeur_ecrite()});
    }
  return mots_a_ecrire(nommees, composantes);
}

// A result that is not compared to the section as written (a phased set,
// a set after its tensioning, a section whose designed steel moved): said
// beside its effort without a figure, with the remedy and, where the
// coordinates count, the coordinates the rounding moved.
void dire_non_compare(const CalculEntree& calcul, GenreEcart genre, const std::string& titre, const std::string& ecart,
                      bool coordonnees, bool efforts, const SectionEcrite* ecrite, bool repere_arrondi,
                      const std::vector<CoordonneeEcrite>& composantes) {
  const std::vector<CoordonneeEcrite> aucune;
  const std::vector<CoordonneeEcrite>& nommees = efforts ? composantes : aucune;
  dire_ecart(calcul, genre, titre, ecart,
             remede(coordonnees, efforts) +
                 (coordonnees ? coordonnees_nommees(calcul, ecrite, repere_arrondi, false, nommees)
                              : mots_a_ecrire({}, nommees)),
             0.0);
}

// The effort is solicited a second time on the study as written: the
// section's engine copy with each point single precision moved at its
// place as written, under its load frame as written (the data origin
// stays, a set's frame takes its values as written, the section's own frame
// moves with the section's place), under the effort as written where the
// set keeps it (its terms as written for a combination of them). The
// effort and the section as written go together: a rounding of either is
// never weighed against the other as read.
// A verdict that differs is named beside the effort, whatever rounding
// flips it (of the coordinates, the frame or the effort, even within single
// precision's own: an effort at its capacity). Where both verdicts print
// the strain plane, a plane printed otherwise is said only when the section
// moved by more than its own rounding or an effort changes at the section
// by more than its own (near a bound of the laws, half a unit of the data
// may move the fifth digit of a plane, as the data language holds it). One
// that cannot be had is said. The remedy names what changes the result:
// where both the coordinates and the effort's values moved, the section as
// written is solicited under the effort as read: where that gives the
// result as written, only the coordinates' rounding counts; else the
// section as read under the effort as written: where that gives it, only
// the effort's; else both (an effort at its capacity, which either
// rounding flips). The coordinates are named with the remedy.
// A phased set is not compared: its phases leave states that a copy under
// the last effort alone would not hold, and no run would print its
// figures; where a plane would be compared, that is said, without figures.
// A section whose designed steel single precision moved: a change found is
// said not compared, beside its effort and its kind once per set.
// What the comparison of an effort with the study as written finds before
// the effort is solicited: the section and the effort as written, the
// load frame as read and as written, and whether single precision changed
// anything at all (else nothing is compared).
struct AvantComparaison {
  bool a_comparer = false;
  const SectionEcrite* ecrite = nullptr;
  bool section_deplacee = false;
  bool section_arrondie = false;
  bool effort_change = false;
  std::array<double, 3> effort_ecrit_applique{0.0, 0.0, 0.0};
  RepereCharge repere_lu;
  RepereCharge repere;
  bool repere_arrondi = false;
  bool efforts_arrondis = false;
  bool plan_compare = false;
  bool apres_tension = false;
};

AvantComparaison preparer_comparaison(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                      const std::array<double, 3>& effort, const CompositionEffort& composition) {
  AvantComparaison a;
  const FacteursEntree& entree = facteurs_entree(calcul);
  a.ecrite = entree.ecrite;
  a.section_deplacee = a.ecrite != nullptr && a.ecrite->deplacee();
  a.section_arrondie = a.section_deplacee && a.ecrite->deplacee_au_dela_de_son_arrondi();
  std::optional<EffortEcrit> effort_comme_ecrit = composition_ecrite(calcul, composition, effort);
  if (!effort_comme_ecrit) effort_comme_ecrit = effort_ecrit(calcul.nom_section, calcul.nom_sollicitations, effort);
  a.effort_change = effort_comme_ecrit && effort_comme_ecrit->change;
  a.effort_ecrit_applique = effort_comme_ecrit ? effort_comme_ecrit->valeurs : effort;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(calcul.numero_section, a.repere_lu.y0, a.repere_lu.z0, a.repere_lu.angle, statut);
  if (statut.code != 0) return a;
  a.repere = a.repere_lu;
  if (calcul.repere)
    if (const auto& lus = entree.repere) a.repere = repere_comme_ecrit(*lus, a.repere_arrondi);
  a.efforts_arrondis = a.effort_ecrit_applique != effort;
  if (!a.section_deplacee && !a.repere_arrondi && !a.efforts_arrondis) return a;
  a.a_comparer = true;
  a.plan_compare = a.section_arrondie || a.effort_change;
  a.apres_tension = calcul.post_tension && &etat == &calcul.charge && entree.precontrainte;
  return a;
}

// Whether the effort, once solicited, is compared by its verdict alone,
// searched on the study as written from the plane found: the search is
// then asked for the margin of that verdict (verdict_garde).
bool verdict_seul(const CalculEntree& calcul, const AvantComparaison& a) {
  return a.a_comparer && !a.plan_compare && !a.apres_tension && !calcul.phasee;
}

// Whether the verdict of the effort as read, an equilibrium within the
// bounds whose margin the search weighed, surely stays that of the study as
// written under the load frame `repere`: the change of the efforts about
// the origin of the search's frame (the middle of the section's points, or
// the frame's own origin, within the section's radius of its centre), with
// the effort as written taken about the frame as written, and the points'
// move, the frame's origin's move added (the plane found, taken about it,
// starts the search there), leave every strain limit its room
// (EFF_VERDICT_GARDE). A frame turned otherwise is not weighed.
bool verdict_garde(const CalculEntree& calcul, const AvantComparaison& a, const RepereCharge& repere,
                   const std::array<double, 3>& effort, const MargeVerdict& marge) {
  if (!marge.valide || repere.angle != a.repere_lu.angle) return false;
  const std::array<double, 2> centre = chapitre::centre_section(calcul.numero_section);
  const double bras = std::hypot(centre[0] - a.repere_lu.y0, centre[1] - a.repere_lu.z0) +
                      chapitre::rayon_section(calcul.numero_section);
  const double origine = std::hypot(repere.y0 - a.repere_lu.y0, repere.z0 - a.repere_lu.z0);
  const double dn = std::fabs(a.effort_ecrit_applique[0] - effort[0]);
  const double levier = dn * bras + std::fabs(a.effort_ecrit_applique[0]) * origine;
  const std::array<double, 3> ecart{dn, std::fabs(a.effort_ecrit_applique[1] - effort[1]) + levier,
                                    std::fabs(a.effort_ecrit_applique[2] - effort[2]) + levier};
  return EFF_VERDICT_GARDE(marge, ecart, facteurs_entree(calcul).deplacement + origine);
}

void comparer_verdict_ecrit(const CalculEntree& calcul, const CoupleEtatLimite& etat, const std::string& titre,
                            const std::array<double, 3>& effort, const CompositionEffort& composition,
                            const ResultatSollicitation& lu, const AvantComparaison& a, const MargeVerdict& marge) {
  if (!a.a_comparer) return;
  const SectionEcrite* ecrite = a.ecrite;
  const bool section_deplacee = a.section_deplacee;
  const bool section_arrondie = a.section_arrondie;
  const bool effort_change = a.effort_change;
  const std::array<double, 3>& effort_ecrit_applique = a.effort_ecrit_applique;
  const RepereCharge& repere_lu = a.repere_lu;
  RepereCharge repere = a.repere;
  const bool repere_arrondi = a.repere_arrondi;
  const bool efforts_arrondis = a.efforts_arrondis;
  const bool plan_compare = a.plan_compare;
  // After the tensioning of a post-tensioned set (its G+P step), the
  // section holds the state its cables were bonded in, found on the
  // section as read: a copy under this effort alone would hold it too, and
  // no run prints what that gives. Like a phased set, it is not solicited
  // again; where the section or an effort moved past single precision's
  // own rounding, that is said, without a figure.
  const bool apres_tension = a.apres_tension;
  if (apres_tension && !calcul.phasee) {
    if (!plan_compare) return;
    const bool coordonnees = section_arrondie || (repere_arrondi && effort_change);
    dire_non_compare(calcul, GenreEcart::tension, titre,
                     "effort apres la mise en tension lu en simple precision, non compare a la section ecrite",
                     coordonnees, effort_change, ecrite, repere_arrondi,
                     composantes_nommees(calcul, composition, effort));
    return;
  }
  if (calcul.phasee) {
    // A phased set is not solicited again: its phases leave states that a
    // copy under the last effort alone would not hold. Where the section or
    // an effort moved past single precision's own rounding, that is said,
    // without a figure that no run prints.
    if (!plan_compare) return;
    const bool coordonnees = section_arrondie || (repere_arrondi && effort_change);
    dire_non_compare(calcul, GenreEcart::phasee, titre,
                     "etude phasee lue en simple precision, non comparee a la section ecrite", coordonnees,
                     effort_change, ecrite, repere_arrondi, composantes_nommees(calcul, composition, effort));
    return;
  }
  if (!calcul.repere && section_deplacee) {
    // The section's own frame is its gross centroid: that of the section as
    // written (a triangle's moves otherwise than its box), its box's move
    // where none can be computed.
    if (const auto centroide = centre_gravite_brut_ecrit(calcul.numero_section, *ecrite)) {
      repere.y0 = (*centroide)[0];
      repere.z0 = (*centroide)[1];
    } else {
      repere.y0 += ecrite->ecrite.y_milieu - ecrite->lue.y_milieu;
      repere.z0 += ecrite->ecrite.z_milieu - ecrite->lue.z_milieu;
    }
  }
  const SectionEcrite* points_ecrits = section_deplacee ? ecrite : nullptr;
  // Where only the verdict is compared, the search on the study as written
  // starts from the plane found for the effort as read, which the rounding
  // moves by little: its verdict is the same as from the zero plane but for
  // an effort at its capacity, which is searched again from the zero plane,
  // as a run with D searches it. A plane compared is searched as a run
  // searches it.
  const bool depuis_le_plan_lu = !plan_compare && (lu.code == 0 || lu.code == ERR_EPSILON_LIM);
  // An equilibrium within the bounds whose margin leaves room to every
  // move single precision made keeps its verdict on the study as written:
  // that search would find it again, and say nothing.
  if (depuis_le_plan_lu && lu.code == 0 && verdict_garde(calcul, a, repere, effort, marge)) return;
  ResultatSollicitation ecrit = solliciter_copie(calcul, etat, points_ecrits, repere, repere_lu, effort_ecrit_applique,
                                                 depuis_le_plan_lu ? lu.deformee : std::array<double, 3>{});
  if (depuis_le_plan_lu && ecrit.code != lu.code)
    ecrit = solliciter_copie(calcul, etat, points_ecrits, repere, repere_lu, effort_ecrit_applique);
  if (!calcul_possible(ecrit)) {
    if (plan_compare)
      dire_ecart(calcul, GenreEcart::impossible, titre, "non compare a la section ecrite : son calcul est impossible", "", 0.0);
    return;
  }
  const bool verdicts = ecrit.code != lu.code;
  if (!verdicts && !plan_compare) return;
  const std::array<double, 2> centre = chapitre::centre_section(calcul.numero_section);
  std::array<double, 2> centre_ecrit = centre;
  if (section_deplacee) {
    centre_ecrit[0] += ecrite->ecrite.y_milieu - ecrite->lue.y_milieu;
    centre_ecrit[1] += ecrite->ecrite.z_milieu - ecrite->lue.z_milieu;
  }
  const ResultatPlace place_lue{lu, repere_lu, centre};
  const ResultatPlace place_ecrite{ecrit, repere, centre_ecrit};
  double taille = 0.0;
  const std::string ecart = difference(calcul, etat.numero_etat_limite, place_lue, place_ecrite, &taille);
  if (ecart.empty()) return;
  bool coordonnees = section_deplacee || repere_arrondi;
  bool efforts = efforts_arrondis;
  if (coordonnees && efforts) {
    // The coordinates as written under the effort as read, then the
    // coordinates as read under the effort as written: a rounding counts
    // unless writing the other alone with D gives the result as written
    // (an effort at its capacity may need both).
    const ResultatSollicitation coordonnees_seules = solliciter_copie(calcul, etat, points_ecrits, repere, repere_lu, effort);
    if (calcul_possible(coordonnees_seules) &&
        difference(calcul, etat.numero_etat_limite, {coordonnees_seules, repere, centre_ecrit}, place_ecrite).empty()) {
      efforts = false;
    } else {
      const ResultatSollicitation efforts_seuls =
          solliciter_copie(calcul, etat, nullptr, repere_lu, repere_lu, effort_ecrit_applique);
      if (calcul_possible(efforts_seuls) &&
          difference(calcul, etat.numero_etat_limite, {efforts_seuls, repere_lu, centre}, place_ecrite).empty())
        coordonnees = false;
    }
  }
  if (!verdicts) {
    // A plane: the set's frame changes the effort at the section, its
    // rounding counts where the effort's does; a rounding within single
    // precision's own is as the language holds the value.
    coordonnees = coordonnees && (section_arrondie || (repere_arrondi && effort_change));
    efforts = efforts && effort_change;
    if (!coordonnees && !efforts) return;
  }
  if (ecrite != nullptr && ecrite->dimensionnee_arrondie()) {
    // The section holds steel that a design moved by single precision wrote
    // in, which no run with D designs: the result on the section as written
    // with that steel is no figure or verdict a run prints. That is said,
    // with what moved the design and what moves this effort; the efforts
    // as a whole, which the design was made under.
    coordonnees = coordonnees || ecrite->dimensionnee_coordonnees;
    efforts = efforts || ecrite->dimensionnee_efforts;
    dire_non_compare(calcul, GenreEcart::dimensionnee, titre,
                     "section dimensionnee lue en simple precision, non comparee a la section ecrite", coordonnees,
                     efforts, ecrite, repere_arrondi, {});
    return;
  }
  // The efforts' components named with the remedy: each one single
  // precision changed in the efforts this one is made of.
  const std::vector<CoordonneeEcrite> composantes =
      efforts ? composantes_nommees(calcul, composition, effort) : std::vector<CoordonneeEcrite>{};
  const std::string mots = coordonnees ? coordonnees_nommees(calcul, section_deplacee ? ecrite : nullptr,
                                                             repere_arrondi, verdicts, composantes)
                                       : mots_a_ecrire({}, composantes);
  dire_ecart(calcul, verdicts ? GenreEcart::verdict : GenreEcart::deformee, titre, ecart,
             remede(coordonnees, efforts) + mots, taille);
}

}  // namespace

void dire_ecarts_du_jeu() {
  EcartsDuJeu jeu = std::exchange(ecarts_du_jeu(), EcartsDuJeu());
  for (const GenreEcart genre : jeu.ordre) {
    const Recueil& g = jeu.genres.at(genre);
    if (g.nombre() < 2) continue;
    // The kind, then its largest change with its effort's title.
    std::string compte(" ");
    compte += std::to_string(g.nombre());
    compte += " efforts de ";
    compte += jeu.nom_sollicitations;
    std::string message;
    switch (genre) {
      case GenreEcart::impossible:
        message = compte + " non compares a la section ecrite : leur calcul est impossible";
        break;
      case GenreEcart::phasee:
        message = compte + " : etude phasee lue en simple precision, non comparee a la section ecrite ; " + g.remede();
        break;
      case GenreEcart::tension:
        message = compte +
                  " : efforts apres la mise en tension lus en simple precision, non compares a la section ecrite ; " +
                  g.remede();
        break;
      case GenreEcart::dimensionnee:
        message =
            compte + " : section dimensionnee lue en simple precision, non comparee a la section ecrite ; " + g.remede();
        break;
      case GenreEcart::verdict:
      case GenreEcart::deformee: {
        // A plane's largest change, the figure after its kind's words.
        static constexpr std::string_view DEFORMEE = "deformee calculee en simple precision : ";
        std::string_view figure = g.pire_message();
        if (figure.starts_with(DEFORMEE)) figure.remove_prefix(DEFORMEE.size());
        message = compte +
                  (genre == GenreEcart::verdict ? " : verdict change sur la section ecrite, dont "
                                                : " : deformee calculee en simple precision sur la section ecrite, au "
                                                  "plus sous ") +
                  g.pire_titre() + " : " + std::string(figure) + (g.remede().empty() ? "" : " ; " + g.remede());
        break;
      }
    }
    message += " (chacun dans le fichier d erreurs)";
    KVO_MESSAGE_AVERTISSEMENT(message);
    UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
  }
}

ResultatSollicitation KVO_SOLLICITER_SECTION(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                             std::string_view titre_effort, const std::array<double, 3>& effort,
                                             const ChapitreSollicitation& chapitre,
                                             const CompositionEffort& composition) {
  const AvantComparaison avant = preparer_comparaison(calcul, etat, effort, composition);
  // The margin of the verdict is asked only where the verdict alone will be
  // compared, searched again from the plane found.
  const bool marge_demandee = verdict_seul(calcul, avant);
  EFF_DEMANDER_MARGE_VERDICT(marge_demandee);
  const ResultatSollicitation r = calculer_sollicitation(calcul, etat, effort);
  const MargeVerdict marge = marge_demandee ? EFF_MARGE_VERDICT() : MargeVerdict();
  if (marge_demandee) EFF_DEMANDER_MARGE_VERDICT(false);
  ecrire_sollicitation(calcul, etat, std::string(text::trim(titre_effort)), effort, chapitre, r);
  comparer_verdict_ecrit(calcul, etat, std::string(text::trim(titre_effort)), effort, composition, r, avant, marge);
  return r;
}

}  // namespace kvo
