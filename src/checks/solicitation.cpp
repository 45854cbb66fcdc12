// The solicitation of a section under one effort.
#include "checks/solicitation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "checks/calculation_record.h"
#include "checks/strain_chapter.h"
#include "checks/zone_tables.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/format.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "engine/optimiser/design_support.h"
#include "engine/store/list.h"
#include "engine/store/section.h"
#include "input/data_precision.h"
#include "sections/section.h"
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
                                                r.deformee);
  } else if (r.code == ERR_EQUILIBRE) {
    UTL_02_ECRIRE_TEXTE("Résultat : Non Equilibre sous : " + titre + "(*)", nullptr, nullptr, verdict(false));
    UTL_02_ECRIRE_NOTE(" (*) Basculer en mode deformations non bornées pour identifier les zones de depassement(*)");
  } else {
    UTL_02_ECRIRE_PUCE("Résultat : Equilibre sous : " + titre, nullptr, nullptr, verdict(true));
    ecrire_deformations(calcul.numero_section, r.deformee, true);
    KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(calcul.nom_section, calcul.numero_section, etat.numero_etat_limite,
                                                r.deformee);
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

double valeur_ecrite(const NombreLu& n) { return n.simple && std::isfinite(n.ecrite) ? n.ecrite : n.lue; }

// A section that single precision moved is solicited a second time as
// written: its engine copy with each moved point at its place as written,
// under its load frame as written (the data origin stays, a set's frame
// takes its values as written, the section's own frame moves with the
// section's place), without a word to the trace. A verdict that differs is
// named beside the effort in the notes; one that cannot be had is said.
void comparer_verdict_ecrit(const CalculEntree& calcul, const CoupleEtatLimite& etat, const std::string& titre,
                            const std::array<double, 3>& effort, const ResultatSollicitation& lu) {
  const SectionEcrite* ecrite = section_ecrite(calcul.nom_section);
  if (ecrite == nullptr || !ecrite->deplacee()) return;
  const SansTrace sans_trace;
  SC2_STATUT statut;
  double y0 = 0.0, z0 = 0.0, angle = 0.0;
  SC2_LIRE_REPERE_SOLLICITATION(calcul.numero_section, y0, z0, angle, statut);
  if (statut.code != 0) return;
  if (!calcul.repere) {
    y0 += ecrite->ecrite.y_milieu - ecrite->lue.y_milieu;
    z0 += ecrite->ecrite.z_milieu - ecrite->lue.z_milieu;
  } else if (const auto repere = repere_ecrit(calcul.nom_section, calcul.nom_sollicitations)) {
    y0 = valeur_ecrite((*repere)[0]);
    z0 = valeur_ecrite((*repere)[1]);
    angle = valeur_ecrite((*repere)[2]) * std::numbers::pi / 180.0;
  }
  const std::int32_t copie = sections().COMPTEUR_SECTIONS + 1;
  SC2_COPIER_SECTION(calcul.numero_section, copie, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_COPIER_SECTION");
  if (GBD_SECT* section = GBD_SECT_LST_CHERCHER(copie, statut)) {
    for (GBD_POINT& point : elements(section->POINTS)) {
      if (const auto place = point_ecrit(*ecrite, point.NUMERO)) {
        point.Y = (*place)[0];
        point.Z = (*place)[1];
      }
    }
  }
  SC2_STATUT repere_statut;
  SC2_FIXER_REPERE_SOLLICITATION(copie, y0, z0, angle, repere_statut);
  std::array<double, 3> deformee{0.0, 0.0, 0.0};
  SC2_STATUT calcul_statut;
  if (repere_statut.code == 0)
    SC2_SOLLICITER_SECTION(calcul.options.deformations_bornees, copie, etat.numero_etat_limite, effort, deformee,
                           calcul_statut);
  SC2_SUPPRIMER_SECTION(copie, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_SUPPRIMER_SECTION");
  const std::int32_t code = repere_statut.code != 0 ? repere_statut.code : calcul_statut.code;
  std::string message;
  if (code != 0 && code != ERR_EPSILON_LIM && code != ERR_EQUILIBRE) {
    message = " Effort " + titre + " non compare a la section ecrite : son calcul est impossible";
  } else if (code != lu.code) {
    message = " Effort " + titre + " : " + nom_verdict(lu.code) + " sur la section lue en simple precision, " +
              nom_verdict(code) + " sur la section ecrite ; ecrire les coordonnees avec D";
  } else {
    return;
  }
  KVO_MESSAGE_AVERTISSEMENT(message);
  UTL_02_ECRIRE_AVERTISSEMENT("ATTENTION :" + message);
}

}  // namespace

ResultatSollicitation KVO_SOLLICITER_SECTION(const CalculEntree& calcul, const CoupleEtatLimite& etat,
                                             std::string_view titre_effort, const std::array<double, 3>& effort,
                                             const ChapitreSollicitation& chapitre) {
  const ResultatSollicitation r = calculer_sollicitation(calcul, etat, effort);
  ecrire_sollicitation(calcul, etat, std::string(text::trim(titre_effort)), effort, chapitre, r);
  comparer_verdict_ecrit(calcul, etat, std::string(text::trim(titre_effort)), effort, r);
  return r;
}

}  // namespace kvo
