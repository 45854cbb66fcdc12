// Shear stresses of every wall under one load set, from the unit flows and
// the unit antisymmetric stress, and their chapter of the note.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/text.h"
#include "report/note_bullets.h"
#include "report/note_text.h"
#include "shear/shear_section.h"
#include "shear/shear_stresses.h"

namespace kvo {

namespace {

// A bullet list of labelled values, each with the scale of its quantity
// (a force or a torque): a value within its noise is 0.
void ecrire_efforts(std::initializer_list<std::tuple<const char*, double, double>> efforts) {
  UTL_02_DEBUT_PUCE();
  for (const auto& [libelle, valeur, echelle] : efforts)
    UTL_02_ECRIRE_PUCE(std::string(libelle) + CIS_CISAILLEMENT_SECTION::champ_reel(valeur, echelle));
  UTL_02_FIN_PUCE();
}

}  // namespace

EffortsDeCalcul efforts_de_calcul(const CIS_CISAILLEMENT_SECTION& s, bool brut, double fy, double fz,
                                  double mx) {
  const double c = s.M_COS_ANGLE, sn = s.M_SIN_ANGLE;
  EffortsDeCalcul e;
  e.force = std::max(std::abs(fy), std::abs(fz));
  e.couple = std::abs(mx) + e.force * s.rayon();
  e.fy = brut ? fy : c * fy + sn * fz;
  e.fz = brut ? fz : c * fz - sn * fy;
  e.cg_calcul = brut ? mx : (s.M_ZCG * fy - s.M_YCG * fz) + mx;
  e.cc = fmt::without_noise((e.cg_calcul + s.M_ZCT * e.fy) - s.M_YCT * e.fz, e.couple);
  return e;
}

bool tient_le_maximum(double& maximum, double tau_ori, double tau_ext) {
  maximum = std::max(maximum, tau_ori);
  maximum = std::max(maximum, tau_ext);
  return maximum == tau_ori || maximum == tau_ext;
}

std::array<double, 5> contraintes_paroi(const CIS_PAROI& p, double fy, double fz, double cc) {
  const double torsion = cc * p.FLUX_TORSION_UNITAIRE;
  const double tau_o =
      (fy * p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Y + fz * p.FLUX_CISAILLEMENT_UNITAIRE_ORI_Z + torsion) /
      p.EPAISSEUR_DEBUT_PAROI;
  const double tau_e =
      (fy * p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Y + fz * p.FLUX_CISAILLEMENT_UNITAIRE_EXT_Z + torsion) /
      p.EPAISSEUR_FIN_PAROI;
  const double tau_a = cc * p.CONTRAINTE_TOR_ANTISYME_UNITAIRE;
  return {tau_o, tau_e, tau_a, std::abs(tau_o) + std::abs(tau_a), std::abs(tau_e) + std::abs(tau_a)};
}

void CIS_CISAILLEMENT_SECTION::CIS_CALCUL_ET_EDITION_CONTRAINTES_SOUS_CHARGEMENTS(std::string_view titre, bool brut,
                                                                                 double fy, double fz, double mx) {
  // Loads in the principal frame, the torque about the centre of gravity,
  // then about the shear centre. The scales of their noise: the larger force
  // given, and the torque given plus that force times the section's extent,
  // never its distance from the origin. A torque within the noise of its
  // scale is 0 here, once, so that the note prints and the stresses take the
  // same torque: a torque of rounding (a load through the shear centre of a
  // symmetric section) twists nothing, a real torque twists wherever the
  // section is drawn.
  const EffortsDeCalcul e = efforts_de_calcul(*this, brut, fy, fz, mx);
  const double force = e.force, couple = e.couple, fy_calcul = e.fy, fz_calcul = e.fz, cc = e.cc;
  const double cg = fmt::without_noise(e.cg_calcul, couple);

  M_MAX_TAU = 0.0;
  std::int32_t paroi_du_maximum = HUGE_NON_RENSEIGNE<std::int32_t>;
  std::vector<std::array<double, 3>> contraintes(M_LES_PAROIS.size());
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    CIS_PAROI& p = M_LES_PAROIS[i];
    const std::array<double, 5> t = contraintes_paroi(p, fy_calcul, fz_calcul, cc);
    contraintes[i] = {t[0], t[1], t[2]};
    p.TAU_MAX_ORI = t[3];
    p.TAU_MAX_EXT = t[4];
    if (tient_le_maximum(M_MAX_TAU, p.TAU_MAX_ORI, p.TAU_MAX_EXT)) paroi_du_maximum = p.NUMERO_PAROI;
  }

  UTL_02_ECRIRE_TITRE("Resultats cisaillement sous sollicitations - " + text::fixed(titre, 80), 3);
  UTL_02_ECRIRE_TITRE("Efforts appliques", 4);
  if (!brut) {
    UTL_02_ECRIRE_TEXTE(" Sollicitations en repere géométrique :");
    ecrire_efforts({{"Fy =", fy, force}, {"Fz =", fz, force}, {"C  =", mx, couple}});
  }
  UTL_02_ECRIRE_TEXTE(" Sollicitations en repere brut(*) :");
  ecrire_efforts({{"Fy =", fy_calcul, force}, {"Fz =", fz_calcul, force}, {"Cg =", cg, couple}, {"Cc =", cc, couple}});
  UTL_02_ECRIRE_TEXTE("(*) : Légende");
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE(" cg           : couple de torsion  au centre de gravite");
  UTL_02_ECRIRE_PUCE(" cc           : couple de torsion  au centre de torsion");
  UTL_02_FIN_PUCE();

  UTL_02_ECRIRE_TITRE("Contraintes de cisaillement", 4);
  CIS_LISTE_RESULTATS liste{
      "      Paroi     tau moyen ori.          ext.     tau antisymetrique  tau max(**) ori.        ext.",
      {"Paroi", "tau moyen ori.", "tau moyen ext.", "tau antisymetrique", "tau max(**) ori.", "tau max(**) ext."},
      {},
      {}};
  // A stress within the noise of the largest is 0.
  const double bruit = M_MAX_TAU;
  const std::string b3(3, ' ');
  for (std::size_t i = 0; i < M_LES_PAROIS.size(); ++i) {
    const CIS_PAROI& p = M_LES_PAROIS[i];
    const std::array<std::string, 6> champs{champ_entier(p.NUMERO_PAROI),     champ_reel(contraintes[i][0], bruit),
                                            champ_reel(contraintes[i][1], bruit), champ_reel(contraintes[i][2], bruit),
                                            champ_reel(p.TAU_MAX_ORI, bruit),   champ_reel(p.TAU_MAX_EXT, bruit)};
    liste.lignes.push_back(champs[0] + b3 + champs[1] + b3 + champs[2] + b3 + champs[3] + std::string(7, ' ') +
                           champs[4] + " " + champs[5]);
    std::vector<std::string> valeurs;
    for (const std::string& champ : champs) valeurs.emplace_back(text::trim(champ));
    liste.valeurs.push_back(valeurs);
  }
  CIS_ECRIRE_LISTE_RESULTATS(liste);
  UTL_02_ECRIRE_TEXTE(" ");
  UTL_02_ECRIRE_TEXTE("    ==> Contrainte tangente maximale(**) :" + KVO_CHAINE_FLUX(M_MAX_TAU) + " Pour la paroi:" +
                      std::string(text::trim_right(KVO_CHAINE_NUMERIQUE_ENTIER(paroi_du_maximum))));
  UTL_02_ECRIRE_TEXTE("(**)");
  UTL_02_DEBUT_PUCE();
  UTL_02_ECRIRE_PUCE(" - les contraintes tangentes  max sont calculées en valeur absolue");
  UTL_02_FIN_PUCE();
}

}  // namespace kvo
