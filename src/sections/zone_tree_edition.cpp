// The entries of the zone tree in the section's chapter of the note (the
// section drawing is drawn before them by the zone drawing rules).
#include <cmath>
#include <string>

#include "core/command_errors.h"
#include "core/element_records.h"
#include "core/not_given.h"
#include "core/text.h"
#include "engine/engine.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "report/note_writer.h"
#include "sections/section_edition.h"
#include "sections/zone_drawing.h"
#include "zones/zone_tree.h"

namespace kvo {
namespace {

// A duct's diameter in whole millimetres, edited (I10) as the other integers.
// It is truncated in double first: a diameter beyond the 32-bit integers (a
// duct of kilometres in a contour as large) shows the field's asterisks
// instead of overflowing the conversion.
std::string diametre_gaine_mm(double diametre) {
  const double mm = std::trunc(diametre * 1000.0);
  if (std::fabs(mm) < 2147483647.0) return KVO_CHAINE_NUMERIQUE_ENTIER(static_cast<std::int32_t>(mm));
  return text::left_adjust(text::fixed(std::string(10, '*'), 15));
}

// The text note holds four list levels: a list is opened only below the
// fourth, deeper entries are written at the fourth. True when one was opened.
bool ouvrir_puce() {
  if (note_writer().UTL_02_SORTIE_TXT && note_writer().GLB_Espace_Puce >= 8) return false;
  UTL_02_DEBUT_PUCE();
  return true;
}

void fermer_puce(bool ouverte) {
  if (ouverte) UTL_02_FIN_PUCE();
}

std::string sans_blancs_zone(std::string_view s) { return std::string(text::trim_right(s)); }

// The zone's gross area in the engine, the zone being switched on alone.
double aire_brute(std::int32_t section, std::int32_t zone) {
  SC2_STATUT statut;
  SC2_ACTIVER_ZONE(section, zone, true, false, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_ACTIVER_ZONE");
  double aire = 0.0;
  SC2_SECTION_BRUTE_ZONE(section, zone, aire, statut);
  KVO_VERIFIER_STATUT(statut, "SC2_SECTION_BRUTE_ZONE");
  return aire;
}

// The kind lines; sets the filling coefficient of a reinforcement zone.
void lignes_du_genre(const KVO_ZONE& zone, double& remplissage) {
  const std::int32_t section = zone.GET_NUMERO_SECTION_SC2();
  switch (zone.kind()) {
    case ZoneKind::Contour: {
      UTL_02_ECRIRE_PUCE("Type     : Contour");
      UTL_02_ECRIRE_PUCE("Materiau : " + zone.m_le_nom_materiau);
      const double aire = aire_brute(section, zone.GET_NUMERO_ZONE_SC2());
      UTL_02_ECRIRE_PUCE("Aire brut: " + KVO_CHAINE_NUMERIQUE_DOUBLE(aire));
      return;
    }
    case ZoneKind::Charpente: {
      UTL_02_ECRIRE_PUCE("Type     : Charpente");
      double total = 0.0;
      const UEF_VECTOR& profils = static_cast<const KVO_CHARPENTE&>(zone).m_les_profils;
      for (std::int32_t i = 1; i <= VECTOR_NOMBRE(profils); ++i) {
        const KVO_PROFIL p = KVO_CP_PROFIL(*profils.element(i));
        total += aire_brute(section, p.m_le_numero_sc2);
        UTL_02_ECRIRE_PUCE("Profil : " + KVO_CHAINE_NUMERIQUE_ENTIER(p.m_le_numero) + " Pt Ori:" +
                           KVO_CHAINE_NUMERIQUE_ENTIER(p.m_le_numero_origine) + " Pt Ext:" +
                           KVO_CHAINE_NUMERIQUE_ENTIER(p.m_le_numero_extremite) + " Epaisseur:" +
                           KVO_CHAINE_NUMERIQUE_DOUBLE(p.m_l_epaisseur) + " Materiau : " + p.m_le_nom_materiau);
      }
      UTL_02_ECRIRE_PUCE("Aire Charpente: " + KVO_CHAINE_NUMERIQUE_DOUBLE(total));
      return;
    }
    case ZoneKind::Precontrainte:
      UTL_02_ECRIRE_PUCE("Type     : Precontrainte");
      UTL_02_ECRIRE_PUCE("Materiau : " + zone.m_le_nom_materiau);
      UTL_02_ECRIRE_PUCE("Aire     : " +
                         KVO_CHAINE_NUMERIQUE_DOUBLE(static_cast<const KVO_PRECONTRAINTE&>(zone).m_l_aire * 1.0e6));
      return;
    case ZoneKind::Gaines:
      UTL_02_ECRIRE_PUCE("Type     : Gaines");
      UTL_02_ECRIRE_PUCE("Diametre : " + diametre_gaine_mm(zone.m_le_diametre));
      return;
    case ZoneKind::Ferraillage: {
      SC2_STATUT statut;
      SC2_LIRE_C_REMPLISSAGE(section, zone.GET_NUMERO_ZONE_SC2(), remplissage, statut);
      KVO_VERIFIER_STATUT(statut, "SC2_LIRE_C_REMPLISSAGE");
      UTL_02_ECRIRE_PUCE("Type     : Ferraillage");
      UTL_02_ECRIRE_PUCE("Materiau : " + zone.m_le_nom_materiau);
      UTL_02_ECRIRE_PUCE("Diametre : " + KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_le_diametre * 1000.0));
      UTL_02_ECRIRE_PUCE("Groupe de: " +
                         KVO_CHAINE_NUMERIQUE_ENTIER(static_cast<const KVO_FERRAILLAGE&>(zone).m_le_nombre_barres_groupe) +
                         " barre(s)");
      return;
    }
    case ZoneKind::Evidement:
      UTL_02_ECRIRE_PUCE("Type     : Evidement");
      return;
  }
}

}  // namespace

void KVO_EDITION_RECURSIVE(const KVO_ZONE& zone, std::int32_t niveau_parent, const std::array<double, 2>& emprise_y,
                           const std::array<double, 2>& emprise_z) {
  const std::int32_t niveau = niveau_parent + 1;
  UTL_02_ECRIRE_TITRE("Zone : " + sans_blancs_zone(zone.GET_NOM_ZONE()) + " - " + sans_blancs_zone(zone.GET_TITRE_ZONE()), niveau);
  const bool liste_zone = ouvrir_puce();

  double remplissage = 1.0;
  lignes_du_genre(zone, remplissage);
  const std::string de_zone = " de la zone " + sans_blancs_zone(zone.GET_NOM_ZONE());
  KVO_VERIFIER_CALCULABLE(zone.m_l_aire_encombrement, "Encombre." + de_zone);
  KVO_VERIFIER_CALCULABLE(zone.m_l_aire_matiere, "Matiere" + de_zone);
  KVO_VERIFIER_CALCULABLE(remplissage, "Coef rem" + de_zone);
  UTL_02_ECRIRE_PUCE("Encombre.: " + KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_l_aire_encombrement));
  UTL_02_ECRIRE_PUCE("Matiere  : " + KVO_CHAINE_NUMERIQUE_DOUBLE(zone.m_l_aire_matiere));
  UTL_02_ECRIRE_PUCE("Coef rem : " + KVO_CHAINE_NUMERIQUE_DOUBLE(remplissage));

  const std::int32_t section = zone.GET_NUMERO_SECTION_SC2();
  const std::int32_t n = VECTOR_NOMBRE(zone.m_les_points);
  for (std::int32_t i = 1; i <= n; ++i) {
    const KVO_POINT p = KVO_CP_POINT(*zone.m_les_points.element(i));
    const bool liste_point = ouvrir_puce();
    const std::array<double, 2> yz = coordonnees_moteur(section, p);
    UTL_02_ECRIRE_PUCE("Point : " + KVO_CHAINE_NUMERIQUE_ENTIER(p.m_le_numero) + " Y:" +
                       KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(yz[0]) + " Z:" + KVO_CHAINE_NUMERIQUE_GEOMETRIQUE(yz[1]));
    fermer_puce(liste_point);
  }

  pour_chaque_sous_zone_de(zone, [&](const KVO_ZONE& sous_zone) {
    KVO_EDITION_RECURSIVE(sous_zone, niveau, emprise_y, emprise_z);
  });
  fermer_puce(liste_zone);
}

}  // namespace kvo
