// The solicitation of a section under one effort.
#include "checks/solicitation.h"

#include <numbers>

#include "checks/strain_chapter.h"
#include "checks/zone_tables.h"
#include "core/channel.h"
#include "core/command_errors.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/interface/calculation_interface.h"
#include "engine/interface/engine_status.h"
#include "engine/store/section_interface.h"
#include "engine/store/status.h"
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

using chapitre::sans_blancs;

void ecrire_effort_et_repere(std::string_view label_situation, std::string_view label_etat_limite,
                             const std::array<double, 3>& effort, double y0, double z0, double angle) {
  UTL_02_ECRIRE_PUCE("Situation    : " + sans_blancs(label_situation));
  UTL_02_ECRIRE_PUCE("Etat_limite  : " + sans_blancs(label_etat_limite));
  UTL_02_ECRIRE_PUCE("Repere       :  y : " + sans_blancs(KVO_CHAINE_NUMERIQUE_DOUBLE(y0)) + " - z : " +
                     sans_blancs(KVO_CHAINE_NUMERIQUE_DOUBLE(z0)) + " - angle : " +
                     sans_blancs(KVO_CHAINE_NUMERIQUE_DOUBLE(angle * (180.0 / std::numbers::pi))));
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE("Nx: " + KVO_CHAINE_NUMERIQUE_DOUBLE(effort[0]));
  UTL_02_ECRIRE_PUCE("My: " + KVO_CHAINE_NUMERIQUE_DOUBLE(effort[1]));
  UTL_02_ECRIRE_PUCE("Mz: " + KVO_CHAINE_NUMERIQUE_DOUBLE(effort[2]));
  UTL_02_FIN_PUCE();
}

// The bullets of the plane found, one level deeper; the remark on phased
// calculations inside that level or after it.
void ecrire_deformations(const std::array<double, 3>& deform_section, bool remarque_dans_la_liste) {
  static constexpr std::string_view REMARQUE =
      " (*) Attention : En mode phasage, il s agit de l incrément courant de déformation de la section";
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

void KVO_SOLLICITER_SECTION(std::string_view nom_section, std::string_view label_situation,
                            std::string_view label_etat_limite, std::string_view titre_effort,
                            bool deformations_bornees, std::int32_t numero_section_sc2,
                            std::int32_t numero_etat_limite_sc2, const std::array<double, 3>& effort,
                            bool edition_note, std::array<double, 3>& deform_section, bool& equilibre,
                            std::optional<std::span<const std::string>> commentaires,
                            std::int32_t* numero_sommaire) {
  double y0 = 0.0;
  double z0 = 0.0;
  double angle = 0.0;
  SC2_STATUT statut;
  SC2_LIRE_REPERE_SOLLICITATION(numero_section_sc2, y0, z0, angle, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_LIRE_REPERE_SOLLICITATION");

  const std::string titre(text::trim(titre_effort));
  if (edition_note) {
    UTL_02_ECRIRE_TITRE("Efforts : " + sans_blancs(text::cut(titre, LARGEUR_TITRE_EFFORT)), 3);
    if (numero_sommaire != nullptr) UTL_01_GET_SOMMAIRE(note_writer().UTL_01_SOMMAIRE, numero_sommaire);
    if (commentaires) {
      UTL_02_DEBUT_PUCE();
      for (const std::string& ligne : *commentaires) UTL_02_ECRIRE_PUCE(sans_blancs(ligne));
      UTL_02_FIN_PUCE();
    }
    UTL_02_DEBUT_PUCE();
    ecrire_effort_et_repere(label_situation, label_etat_limite, effort, y0, z0, angle);
  }

  deform_section = {0.0, 0.0, 0.0};
  SC2_SOLLICITER_SECTION(deformations_bornees, numero_section_sc2, numero_etat_limite_sc2, effort, deform_section,
                         statut);

  if (statut.code == ERR_EPSILON_LIM) {
    equilibre = false;
    if (edition_note) {
      UTL_02_ECRIRE_PUCE("Résultat : Equilibre mais déformée limite dépassée sous : " + titre, nullptr, nullptr,
                         verdict(false));
      ecrire_deformations(deform_section, false);
      KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(nom_section, numero_section_sc2, numero_etat_limite_sc2,
                                                  deform_section);
    }
    console().list({"==> Equilibre mais déformée limite dépassée sous :", titre});
  } else if (statut.code == ERR_EQUILIBRE) {
    equilibre = false;
    if (edition_note) {
      UTL_02_ECRIRE_TEXTE("Résultat : Non Equilibre sous : " + titre + "(*)", nullptr, nullptr, verdict(false));
      UTL_02_ECRIRE_NOTE(" (*) Basculer en mode deformations non bornées pour identifier les zones de depassement(*)");
    }
    console().list({"==> Non Equilibre sous :", titre});
  } else {
    equilibre = true;
    KVO_ASSERT(statut.code == 0, "Kvo_Solliciter_section : Cas impossible");
    if (edition_note) {
      UTL_02_ECRIRE_PUCE("Résultat : Equilibre sous : " + titre, nullptr, nullptr, verdict(true));
      ecrire_deformations(deform_section, true);
      KVO_EDITER_DEFORMATIONS_CONTRAINTES_SECTION(nom_section, numero_section_sc2, numero_etat_limite_sc2,
                                                  deform_section);
      console().list({"==> Equilibre sous :", titre});
    }
  }

  if (edition_note) UTL_02_FIN_PUCE();
}

}  // namespace kvo
