// Note tables of the thin-walled section: its junction points and walls,
// its 16 characteristics, the sectorial areas and the unit flows of every
// wall. Every row of the text note is one fixed-width text; the HTML note
// shows the lists of numbers as tables.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/note_bullets.h"
#include "report/note_tables.h"
#include "report/note_text.h"
#include "report/note_types.h"
#include "report/note_writer.h"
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

// The quantities of the characteristics, each with its own scale for the
// noise level: coordinates (m), the angle (degrees), the principal
// inertias (m4), the reduced sections (m2), the torsion inertias (m4), the
// warping constant (m6), and a sum of positive terms (K0), never noise.
enum class Grandeur { Coordonnee, Angle, Inertie, SectionReduite, Torsion, Sectorielle, SommePositive };

// One characteristic row: its label, its value, its quantity, and the G15.5
// form of Kt.
struct Caracteristique {
  const char* libelle;
  double CIS_CISAILLEMENT_SECTION::*valeur;
  Grandeur grandeur;
  bool forme_g = false;
};

// Order of the rows of the note.
constexpr std::array<Caracteristique, 16> CARACTERISTIQUES = {{
    {"Centre gravite (*)                  - Ycg : ", &CIS_CISAILLEMENT_SECTION::M_YCG, Grandeur::Coordonnee},
    {"Centre gravite (*)                  - Zcg : ", &CIS_CISAILLEMENT_SECTION::M_ZCG, Grandeur::Coordonnee},
    {"Angle axe Y principal (*) (deg)     - Al  : ", &CIS_CISAILLEMENT_SECTION::M_ANGLE_PRINCIPAL, Grandeur::Angle},
    {"Inertie Principale (*)              - IY  : ", &CIS_CISAILLEMENT_SECTION::M_IY, Grandeur::Inertie},
    {"Inertie Principale (*)              - IZ  : ", &CIS_CISAILLEMENT_SECTION::M_IZ, Grandeur::Inertie},
    {"Centre Torsion en repere principal  - Y   : ", &CIS_CISAILLEMENT_SECTION::M_YCT, Grandeur::Coordonnee},
    {"Centre Torsion en repere principal  - Z   : ", &CIS_CISAILLEMENT_SECTION::M_ZCT, Grandeur::Coordonnee},
    {"Centre Torsion en repere initial    - Y   : ", &CIS_CISAILLEMENT_SECTION::M_YCT_INITIAL, Grandeur::Coordonnee},
    {"Centre Torsion en repere initial    - Z   : ", &CIS_CISAILLEMENT_SECTION::M_ZCT_INITIAL, Grandeur::Coordonnee},
    {"Section reduite principale          - AY  : ", &CIS_CISAILLEMENT_SECTION::M_AY, Grandeur::SectionReduite},
    {"Section reduite principale          - AZ  : ", &CIS_CISAILLEMENT_SECTION::M_AZ, Grandeur::SectionReduite},
    {"Inertie Torsion Totale              - Kt  : ", &CIS_CISAILLEMENT_SECTION::M_KT, Grandeur::Torsion, true},
    {"Inertie Torsion Antisymetrique      - K0  : ", &CIS_CISAILLEMENT_SECTION::M_K0, Grandeur::SommePositive},
    {"Inertie Torsion Symetrique          - K1  : ", &CIS_CISAILLEMENT_SECTION::M_K1, Grandeur::Torsion},
    {"Inertie Sectorielle principale      - Iw  : ", &CIS_CISAILLEMENT_SECTION::M_IW, Grandeur::Sectorielle},
    {"Inertie Polaire Tangente            - Ipt : ", &CIS_CISAILLEMENT_SECTION::M_IPT, Grandeur::Inertie},
}};

// The largest magnitude of the given values (those not given left out).
double plus_grande(std::initializer_list<double> valeurs) {
  double m = 0.0;
  for (const double v : valeurs)
    if (EST_RENSEIGNE_DOUBLE(v) && std::isfinite(v)) m = std::max(m, std::abs(v));
  return m;
}

// Half the larger extent, along Y or Z, of the junction points (metres).
template <class Points>
double demi_etendue_points(const Points& points) {
  double ymin = 0.0, ymax = 0.0, zmin = 0.0, zmax = 0.0;
  bool premier = true;
  for (const CIS_POINT_JONCTION_PAROIS& p : points) {
    if (!EST_RENSEIGNE_DOUBLE(p.COORDONNEE_Y) || !EST_RENSEIGNE_DOUBLE(p.COORDONNEE_Z)) continue;
    ymin = premier ? p.COORDONNEE_Y : std::min(ymin, p.COORDONNEE_Y);
    ymax = premier ? p.COORDONNEE_Y : std::max(ymax, p.COORDONNEE_Y);
    zmin = premier ? p.COORDONNEE_Z : std::min(zmin, p.COORDONNEE_Z);
    zmax = premier ? p.COORDONNEE_Z : std::max(zmax, p.COORDONNEE_Z);
    premier = false;
  }
  return 0.5 * std::max(ymax - ymin, zmax - zmin);
}

// A field of a row as a cell of the HTML table: without its blanks.
std::string cellule(std::string_view champ) { return std::string(text::trim(champ)); }

}  // namespace

void CIS_ECRIRE_LISTE_RESULTATS(const CIS_LISTE_RESULTATS& liste) {
  const NoteWriterState& s = note_writer();
  if (s.UTL_02_SORTIE_TXT) {
    UTL_02_ECRIRE_TEXTE_TXT(liste.entete);
    UTL_02_DEBUT_PUCE_TXT();
    for (const std::string& ligne : liste.lignes) UTL_02_ECRIRE_PUCE_TXT(ligne);
    UTL_02_FIN_PUCE_TXT();
  }
  if (s.UTL_02_SORTIE_HTML) {
    const auto colonnes = static_cast<std::int32_t>(liste.colonnes.size());
    Grid<std::string> cellules(static_cast<std::int32_t>(liste.valeurs.size()) + 1, colonnes);
    for (std::int32_t j = 1; j <= colonnes; ++j) cellules(1, j) = liste.colonnes[static_cast<std::size_t>(j - 1)];
    for (std::size_t i = 0; i < liste.valeurs.size(); ++i)
      for (std::int32_t j = 1; j <= colonnes && static_cast<std::size_t>(j) <= liste.valeurs[i].size(); ++j)
        cellules(static_cast<std::int32_t>(i) + 2, j) = liste.valeurs[i][static_cast<std::size_t>(j - 1)];
    UTL_01_TYPE_TABLEAU tableau;
    // Style 2: the first row holds the column names, cells have borders.
    UTL_01_SET_TABLEAU(tableau, &cellules, "", 2);
    UTL_02_ECRIRE_TABLEAU_HTML(tableau);
  }
}

std::string CIS_CISAILLEMENT_SECTION::texte_valeur(double valeur, double echelle) {
  if (!EST_RENSEIGNE_DOUBLE(valeur)) return std::string(NON_RENSEIGNE);
  valeur = fmt::without_noise(valeur, echelle);
  const std::string fixe = fmt::format_real("(F12.4)", valeur);
  if (valeur == 0.0) return fixe;
  // The fixed form keeps the value's digits when it fits and shows at least
  // four significant digits (from 0.1 up), or when it reads back as the
  // value to six significant digits (0.0200 for a thickness of 20 mm).
  if (fixe.find('*') != std::string::npos) return fmt::format_real("(E12.5)", valeur);
  if (std::abs(valeur) >= 0.1) return fixe;
  const double relu = std::strtod(fixe.c_str(), nullptr);
  if (std::abs(relu - valeur) <= 5.0e-7 * std::abs(valeur)) return fixe;
  return fmt::format_real("(E12.5)", valeur);
}

std::string CIS_CISAILLEMENT_SECTION::champ_reel(double valeur, double echelle) {
  return text::pad_left(text::trim(texte_valeur(valeur, echelle)), 14);
}

std::string CIS_CISAILLEMENT_SECTION::champ_donnee(double valeur) {
  return text::pad_left(text::trim(KVO_CHAINE_FLUX(valeur)), 14);
}

std::string CIS_CISAILLEMENT_SECTION::champ_entier(std::int32_t valeur) {
  return text::pad_left(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER_AJUSTE(valeur, 8)), 8);
}

double CIS_CISAILLEMENT_SECTION::rayon() const {
  if (!EST_RENSEIGNE_DOUBLE(M_YCG) || !EST_RENSEIGNE_DOUBLE(M_ZCG) || !std::isfinite(M_YCG) ||
      !std::isfinite(M_ZCG))
    return demi_etendue_points(M_LES_POINTS_JONCTION);
  double r = 0.0;
  for (const CIS_POINT_JONCTION_PAROIS& p : M_LES_POINTS_JONCTION) {
    if (!EST_RENSEIGNE_DOUBLE(p.COORDONNEE_Y) || !EST_RENSEIGNE_DOUBLE(p.COORDONNEE_Z)) continue;
    r = std::max(r, std::hypot(p.COORDONNEE_Y - M_YCG, p.COORDONNEE_Z - M_ZCG));
  }
  return r;
}

double CIS_CISAILLEMENT_SECTION::echelle(double grandeur, int puissance) const {
  const double r = rayon();
  if (!(r > 0.0) || !std::isfinite(r)) return grandeur;
  return std::max(grandeur, std::pow(r, puissance));
}

void CIS_CISAILLEMENT_SECTION::CIS_EDITER_PAROIS_MINCES(std::string_view nom_section) const {
  const std::string nom(text::trim_right(text::fixed(nom_section, 32)));
  UTL_02_ECRIRE_TITRE("Points de jonction parois equivalentes - section " + nom, 3);
  CIS_LISTE_RESULTATS points{"      point(*)       Coordonnee   Y               Z ",
                             {"point(*)", "Coordonnee Y", "Coordonnee Z"}, {}, {}};
  for (const CIS_POINT_JONCTION_PAROIS& p : M_LES_POINTS_JONCTION) {
    const std::string numero = champ_entier(p.NUMERO_POINT);
    const std::string y = champ_donnee(p.COORDONNEE_Y);
    const std::string z = champ_donnee(p.COORDONNEE_Z);
    points.lignes.push_back(numero + blancs(11) + y + blancs(2) + z);
    points.valeurs.push_back({cellule(numero), cellule(y), cellule(z)});
  }
  CIS_ECRIRE_LISTE_RESULTATS(points);

  UTL_02_ECRIRE_TITRE("Connectivite et epaisseurs parois equivalentes - section " + nom, 3);
  CIS_LISTE_RESULTATS parois{
      "      Paroi(*)    Numero point ori.           Ext.    Epaisseur ori.         ext. ",
      {"Paroi(*)", "Numero point ori.", "Numero point ext.", "Epaisseur ori.", "Epaisseur ext."},
      {},
      {}};
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const std::string numero = champ_entier(p.NUMERO_PAROI);
    const std::string origine = champ_entier(p.PT_POINT_DEBUT_PAROI->NUMERO_POINT);
    const std::string extremite = champ_entier(p.PT_POINT_FIN_PAROI->NUMERO_POINT);
    const std::string e_origine = champ_donnee(p.EPAISSEUR_DEBUT_PAROI);
    const std::string e_extremite = champ_donnee(p.EPAISSEUR_FIN_PAROI);
    // Appended in place rather than as a chain of +, about which GCC 12 at
    // -O2 gives a false -Wrestrict warning.
    std::string ligne = numero;
    ligne.append(14, ' ').append(origine).append(7, ' ').append(extremite).append(3, ' ').append(e_origine);
    ligne.append(2, ' ').append(e_extremite);
    parois.lignes.push_back(std::move(ligne));
    parois.valeurs.push_back(
        {cellule(numero), cellule(origine), cellule(extremite), cellule(e_origine), cellule(e_extremite)});
  }
  CIS_ECRIRE_LISTE_RESULTATS(parois);
}

std::vector<std::pair<std::string, std::string>> CIS_CISAILLEMENT_SECTION::caracteristiques_imprimees() const {
  // The scale of each quantity: the section's extent about its centre of
  // gravity, a right angle, the largest principal inertia, the larger
  // reduced section, the largest torsion inertia, and for the warping
  // constant the largest principal inertia times the square of the extent.
  // None depends on where the section is drawn.
  const double inertie = plus_grande({M_IY, M_IZ});
  const double coordonnee = rayon();
  const auto echelle_de = [&](Grandeur g) {
    switch (g) {
      case Grandeur::Coordonnee: return coordonnee;
      case Grandeur::Angle: return 90.0;
      case Grandeur::Inertie: return inertie;
      case Grandeur::SectionReduite: return plus_grande({M_AY, M_AZ});
      case Grandeur::Torsion: return plus_grande({M_KT, M_K0, M_K1});
      case Grandeur::Sectorielle: return inertie * coordonnee * coordonnee;
      case Grandeur::SommePositive: return 0.0;
    }
    return 0.0;
  };
  std::vector<std::pair<std::string, std::string>> lignes;
  for (const Caracteristique& c : CARACTERISTIQUES) {
    const double v = this->*(c.valeur);
    const std::string texte = c.forme_g || !EST_RENSEIGNE_DOUBLE(v)
                                  ? KVO_CHAINE_NUMERIQUE_DOUBLE(v)
                                  : text::fixed(text::trim(texte_valeur(v, echelle_de(c.grandeur))), 15);
    // The name: the label's words, its blanks and its colon dropped.
    std::string nom;
    for (const char ch : std::string_view(c.libelle)) {
      if (ch == ' ' && (nom.empty() || nom.back() == ' ')) continue;
      nom += ch;
    }
    while (!nom.empty() && (nom.back() == ' ' || nom.back() == ':')) nom.pop_back();
    lignes.emplace_back(std::move(nom), texte);
  }
  return lignes;
}

void CIS_CISAILLEMENT_SECTION::CIS_EDITER_CARACTERISTIQUES_PAROIS_MINCES(
    std::string_view /*titre*/, std::string_view nom_section, const std::vector<std::string>& avertissements) const {
  const std::string nom(text::trim_right(text::fixed(nom_section, 32)));
  UTL_02_ECRIRE_TITRE("Caracteristiques cisaillement - section " + nom, 3);
  const double coordonnee = rayon();
  UTL_02_DEBUT_PUCE();
  const auto lignes = caracteristiques_imprimees();
  for (std::size_t i = 0; i < lignes.size(); ++i)
    UTL_02_ECRIRE_PUCE(std::string(CARACTERISTIQUES[i].libelle) + lignes[i].second);
  UTL_02_FIN_PUCE();
  UTL_02_ECRIRE_NOTE(
      " (*)  - Il s agit ici des valeurs obtenues par intégration curviligne le long des parois :  Ces valeurs  "
      "different donc légèrement de celles calculées par intégration surfacique sous sollicitations normales");
  for (const std::string& avertissement : avertissements) UTL_02_ECRIRE_AVERTISSEMENT(avertissement);

  UTL_02_ECRIRE_TITRE("Aires sectorielles par parois", 3);
  // Sectorial areas (m2): zero throughout where every wall meets at one
  // point; their scale is the square of the section's extent.
  const double bruit_aire = coordonnee * coordonnee;
  CIS_LISTE_RESULTATS aires{"      Paroi(*)    As ori.         As ext ", {"Paroi(*)", "As ori.", "As ext."}, {}, {}};
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const std::string numero = champ_entier(p.NUMERO_PAROI);
    const std::string origine = champ_reel(p.PT_POINT_DEBUT_PAROI->AIRE_SECTORIELLE_PRINCIPALE, bruit_aire);
    const std::string extremite = champ_reel(p.PT_POINT_FIN_PAROI->AIRE_SECTORIELLE_PRINCIPALE, bruit_aire);
    aires.lignes.push_back(numero + blancs(2) + origine + blancs(2) + extremite);
    aires.valeurs.push_back({cellule(numero), cellule(origine), cellule(extremite)});
  }
  CIS_ECRIRE_LISTE_RESULTATS(aires);
  ecrire_legende({" As           : Aire sectorielle principale à l'origine et à l'extremite de la paroi"});

  UTL_02_ECRIRE_TITRE("Flux et contraintes unitaires", 3);
  CIS_LISTE_RESULTATS flux{
      "      Paroi(*)  Flux Y ori          ext         Flux Z ori            ext        Flux torsion        Tau 2",
      {"Paroi(*)", "Flux Y ori", "Flux Y ext", "Flux Z ori", "Flux Z ext", "Flux torsion", "Tau 2"},
      {},
      {}};
  // Unit flows per unit force (1/m), torsion flow per unit torque (1/m2),
  // antisymmetric stress per unit torque (1/m3).
  // Each scaled by its largest value over the walls, at least the inverse
  // power of the half extent (an open section has no torsion flow).
  double flux_y = 0.0, flux_z = 0.0, torsion = 0.0, tau = 0.0;
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    flux_y = std::max(flux_y, plus_grande({p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y}));
    flux_z = std::max(flux_z, plus_grande({p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z}));
    torsion = std::max(torsion, plus_grande({p.FLUX_TORSION_UNITAIRE}));
    tau = std::max(tau, plus_grande({p.CONTRAINTE_TOR_ANTISYME_UNITAIRE}));
  }
  const double bruit_flux_y = echelle(flux_y, -1), bruit_flux_z = echelle(flux_z, -1);
  const double bruit_torsion = echelle(torsion, -2), bruit_tau = echelle(tau, -3);
  for (const CIS_PAROI& p : M_LES_PAROIS) {
    const std::string numero = champ_entier(p.NUMERO_PAROI);
    std::string ligne = numero;
    std::vector<std::string> valeurs{cellule(numero)};
    for (const auto& [v, b] : {std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y, bruit_flux_y},
                               std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y, bruit_flux_y},
                               std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z, bruit_flux_z},
                               std::pair{p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z, bruit_flux_z},
                               std::pair{p.FLUX_TORSION_UNITAIRE, bruit_torsion},
                               std::pair{p.CONTRAINTE_TOR_ANTISYME_UNITAIRE, bruit_tau}}) {
      const std::string champ = champ_reel(v, b);
      ligne += blancs(2) + champ;
      valeurs.push_back(cellule(champ));
    }
    flux.lignes.push_back(ligne);
    flux.valeurs.push_back(valeurs);
  }
  CIS_ECRIRE_LISTE_RESULTATS(flux);
  ecrire_legende({" Flux         : Flux unitaire de cisaillement selon Y ou Z principal à l origine et à l'extremite de "
                  "la paroi",
                  " Flux torsion : Flux de torsion unitaire  dans la paroi",
                  " Tau 2        : contrainte maximale  de cisaillement antisymetrique de torsion dans la paroi "});
}

}  // namespace kvo
