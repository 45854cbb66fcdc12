// Note tables of the thin-walled section: its junction points and walls,
// its 16 characteristics, the sectorial areas and the unit flows of every
// wall. Every row is one fixed-width text.
#include <array>
#include <string>

#include "core/text.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "shear/shear_section.h"

namespace kvo {

namespace {

std::string blancs(std::size_t n) { return std::string(n, ' '); }

// A paragraph "(*) : Légende" and its bullets.
void ecrire_legende(std::initializer_list<std::string_view> puces) {
  UTL_02_ECRIRE_TEXTE("(*) : Légende");
  UTL_02_DEBUT_PUCE();
  for (std::string_view p : puces) UTL_02_ECRIRE_PUCE(p);
  UTL_02_FIN_PUCE();
}

// One characteristic row: its label and how its value is written.
struct Caracteristique {
  const char* libelle;
  double CIS_CISAILLEMENT_SECTION::*valeur;
  std::string (*chaine)(double);
};

// Order of the rows of the note.
constexpr std::array<Caracteristique, 16> CARACTERISTIQUES = {{
    {"Centre gravite (*)                  - Ycg : ", &CIS_CISAILLEMENT_SECTION::M_YCG, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Centre gravite (*)                  - Zcg : ", &CIS_CISAILLEMENT_SECTION::M_ZCG, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Angle axe Y principal (*) (deg)     - Al  : ", &CIS_CISAILLEMENT_SECTION::M_ANGLE_PRINCIPAL,
     KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Inertie Principale (*)              - IY  : ", &CIS_CISAILLEMENT_SECTION::M_IY, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Inertie Principale (*)              - IZ  : ", &CIS_CISAILLEMENT_SECTION::M_IZ, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Centre Torsion en repere principal  - Y   : ", &CIS_CISAILLEMENT_SECTION::M_YCT, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Centre Torsion en repere principal  - Z   : ", &CIS_CISAILLEMENT_SECTION::M_ZCT, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Centre Torsion en repere initial    - Y   : ", &CIS_CISAILLEMENT_SECTION::M_YCT_INITIAL,
     KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Centre Torsion en repere initial    - Z   : ", &CIS_CISAILLEMENT_SECTION::M_ZCT_INITIAL,
     KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Section reduite principale          - AY  : ", &CIS_CISAILLEMENT_SECTION::M_AY, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Section reduite principale          - AZ  : ", &CIS_CISAILLEMENT_SECTION::M_AZ, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Inertie Torsion Totale              - Kt  : ", &CIS_CISAILLEMENT_SECTION::M_KT, KVO_CHAINE_NUMERIQUE_DOUBLE},
    {"Inertie Torsion Antisymetrique      - K0  : ", &CIS_CISAILLEMENT_SECTION::M_K0, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Inertie Torsion Symetrique          - K1  : ", &CIS_CISAILLEMENT_SECTION::M_K1, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Inertie Sectorielle principale      - Iw  : ", &CIS_CISAILLEMENT_SECTION::M_IW, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
    {"Inertie Polaire Tangente            - Ipt : ", &CIS_CISAILLEMENT_SECTION::M_IPT, KVO_CHAINE_NUMERIQUE_GEOMETRIQUE},
}};

}  // namespace

std::string CIS_CISAILLEMENT_SECTION::champ_reel(double valeur) {
  return text::pad_left(text::trim_right(KVO_CHAINE_FLUX(valeur)), 14);
}

std::string CIS_CISAILLEMENT_SECTION::champ_entier(std::int32_t valeur) {
  return text::pad_left(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(valeur, 8)), 8);
}

void CIS_CISAILLEMENT_SECTION::CIS_EDITER_PAROIS_MINCES(std::string_view nom_section) const {
  const std::string nom(text::trim_right(text::fixed(nom_section, 32)));
  UTL_02_ECRIRE_TITRE("Points de jonction parois equivalentes - section " + nom, 3);
  UTL_02_ECRIRE_TEXTE("      point(*)       Coordonnee   Y               Z ");
  UTL_02_DEBUT_PUCE();
  for (const CIS_POINT_JONCTION_PAROIS& p : M_LES_POINTS_JONCTION)
    UTL_02_ECRIRE_PUCE(champ_entier(p.NUMERO_POINT) + blancs(11) + champ_reel(p.COORDONNEE_Y) + blancs(2) +
                       champ_reel(p.COORDONNEE_Z));
  UTL_02_FIN_PUCE();

  UTL_02_ECRIRE_TITRE("Connectivite et epaisseurs parois equivalentes - section " + nom, 3);
  UTL_02_ECRIRE_TEXTE("      Paroi(*)    Numero point ori.           Ext.    Epaisseur ori.         ext. ");
  UTL_02_DEBUT_PUCE();
  for (const CIS_PAROI& p : M_LES_PAROIS)
    UTL_02_ECRIRE_PUCE(champ_entier(p.NUMERO_PAROI) + blancs(14) + champ_entier(p.PT_POINT_DEBUT_PAROI->NUMERO_POINT) +
                       blancs(7) + champ_entier(p.PT_POINT_FIN_PAROI->NUMERO_POINT) + blancs(3) +
                       champ_reel(p.EPAISSEUR_DEBUT_PAROI) + blancs(2) + champ_reel(p.EPAISSEUR_FIN_PAROI));
  UTL_02_FIN_PUCE();
}

void CIS_CISAILLEMENT_SECTION::CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES(std::string_view /*titre*/,
                                                                         std::string_view nom_section) const {
  const std::string nom(text::trim_right(text::fixed(nom_section, 32)));
  UTL_02_ECRIRE_TITRE("Caracteristiques cisaillement - section " + nom, 3);
  UTL_02_DEBUT_PUCE();
  for (const Caracteristique& c : CARACTERISTIQUES)
    UTL_02_ECRIRE_PUCE(std::string(c.libelle) + c.chaine(this->*(c.valeur)));
  UTL_02_FIN_PUCE();
  UTL_02_ECRIRE_NOTE(
      " (*)  - Il s agit ici des valeurs obtenues par intégration curviligne le long des parois :  Ces valeurs  "
      "different donc légèrement de celles calculées par intégration surfacique sous sollicitations normales");

  UTL_02_ECRIRE_TITRE("Aires sectorielles par parois", 3);
  UTL_02_ECRIRE_TEXTE("      Paroi(*)    As ori.         As ext ");
  UTL_02_DEBUT_PUCE();
  for (const CIS_PAROI& p : M_LES_PAROIS)
    UTL_02_ECRIRE_PUCE(champ_entier(p.NUMERO_PAROI) + blancs(2) +
                       champ_reel(p.PT_POINT_DEBUT_PAROI->AIRE_SECTORIELLE_PRINCIPALE) + blancs(2) +
                       champ_reel(p.PT_POINT_FIN_PAROI->AIRE_SECTORIELLE_PRINCIPALE));
  UTL_02_FIN_PUCE();
  ecrire_legende({" As           : Aire sectorielle principale à l'origine et à l'extremite de la paroi"});

  UTL_02_ECRIRE_TITRE("Flux et contraintes unitaires", 3);
  UTL_02_ECRIRE_TEXTE(
      "      Paroi(*)  Flux Y ori          ext         Flux Z ori            ext        Flux torsion        Tau 2");
  UTL_02_DEBUT_PUCE();
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    std::string ligne = champ_entier(p.NUMERO_PAROI);
    for (double v : {p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y,
                     p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, p.FLUX_TORSION_UNITAIRE,
                     p.CONTRAINTE_TOR_ANTISYME_UNITAIRE})
      ligne += blancs(2) + champ_reel(v);
    UTL_02_ECRIRE_PUCE(ligne);
  }
  UTL_02_FIN_PUCE();
  ecrire_legende({" Flux         : Flux unitaire de cisaillement selon Y ou Z principal à l origine et à l'extremite de "
                  "la paroi",
                  " Flux torsion : Flux de torsion unitaire  dans la paroi",
                  " Tau 2        : contrainte maximale  de cisaillement antisymetrique de torsion dans la paroi "});
}

}  // namespace kvo
