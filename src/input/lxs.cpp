/*
 * Converts text fields to numbers and classifies, compares, searches and reshapes them, with no
 * state kept between calls, so the routines may be called in any order. Both real decoders go
 * through one scanner that works in double precision and differ only in the limits they pass.
 * Routines with an erreur flag raise it on entry and lower it only after the result is stored, so
 * each early return is a refusal. Positions and ranks handed back count from 1, which leaves 0
 * free to mean "not found" in the rank searches.
 */
#include "input/lxs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kvo {

namespace {

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// One decoder of reals for both precisions: at most lg_max characters and an
// exponent of at most exp_max in magnitude. A value beyond the range of
// double precision is refused.
bool decoder_reel(std::string_view z, std::size_t lg_max, int exp_max, double& valeur) {
  const std::size_t n = z.size();
  if (n < 1 || n > lg_max) return false;
  std::size_t i = 0;
  double signe = 1.0;
  if (z[0] == '-' || z[0] == '+') {
    signe = z[0] == '-' ? -1.0 : 1.0;
    i = 1;
    if (n == 1) return false;
  }
  double m = 0.0;
  int chiffres = 0;
  int p = 0;
  while (i < n && chiffre(z[i])) {
    m = 10.0 * m + (z[i] - '0');
    ++chiffres;
    ++i;
  }
  if (i == n) {
    valeur = signe * m;
    return true;
  }
  if (z[i] == '.') {
    // A point may close the number or open it, but at least one digit is needed somewhere: "5."
    // and ".5" pass, "." and "-." do not.
    if (i + 1 == n) {
      if (chiffres == 0) return false;
      valeur = signe * m;
      return true;
    }
    ++i;
    while (i < n && chiffre(z[i])) {
      m = 10.0 * m + (z[i] - '0');
      ++chiffres;
      --p;
      ++i;
    }
    if (i == n) {
      if (chiffres == 0) return false;
      valeur = signe * m * std::pow(10.0, p);
      return true;
    }
  }
  // Reached with text still unread, so only an exponent can follow; "E5" stops here for want of a
  // mantissa.
  if (chiffres == 0) return false;
  const char lettre = z[i];
  if (lettre != 'E' && lettre != 'D' && lettre != 'e' && lettre != 'd') return false;
  if (i + 1 == n) return false;
  ++i;
  int signe_exp = 1;
  if (z[i] == '-' || z[i] == '+') {
    signe_exp = z[i] == '-' ? -1 : 1;
    if (i + 1 == n) return false;
    ++i;
  }
  int x = 0;
  for (; i < n; ++i) {
    if (!chiffre(z[i])) return false;
    const int d = z[i] - '0';
    // Tests the bound before x grows, so a long run of digits cannot overflow the int. With
    // exp_max = 25 and x = 2, the digit 5 gives (25 - 5) / 10 = 2 and passes, while 6 gives 19 /
    // 10 = 1 and is refused. Leading zeros in the exponent cost nothing but characters.
    if (x > (exp_max - d) / 10) return false;
    x = 10 * x + d;
  }
  // Decimals and exponent are merged into one power. valeur is written before the range test, so
  // on a false return it may hold an unusable number; the callers pass a local variable for that
  // reason.
  valeur = signe * m * std::pow(10.0, p + signe_exp * x);
  return std::isfinite(valeur);
}

// The shorter text is read as if blanks followed it, so "FIN" equals "FIN  " and an empty text
// equals an all-blank one. Leading blanks still count.
bool egaux_blancs(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

}  // namespace

void LXS_DECODAGE_ENTIER(std::string_view ZONE, std::int32_t& valeur, bool& erreur) {
  erreur = true;
  const std::size_t n = ZONE.size();
  if (n < 1) return;
  std::size_t i = 0;
  std::int64_t signe = 1;
  if (ZONE[0] == '-' || ZONE[0] == '+') {
    signe = ZONE[0] == '-' ? -1 : 1;
    i = 1;
    if (n == 1) return;
  }
  // The 64-bit total is checked after each digit, so it never goes far past the limit before the
  // refusal. The sign is applied last, which makes the range symmetric: -2147483647 is accepted,
  // -2147483648 is not.
  std::int64_t v = 0;
  for (; i < n; ++i) {
    if (!chiffre(ZONE[i])) return;
    v = 10 * v + (ZONE[i] - '0');
    if (v > 2147483647) return;
  }
  valeur = static_cast<std::int32_t>(signe * v);
  erreur = false;
}

// The length and exponent limits alone do not keep the value within a float: fourteen 9s followed
// by E25 fit in 17 characters and make nearly 1e39, above FLT_MAX (about 3.4e38). Hence the second
// test, made before the narrowing.
void LXS_DECODAGE_REEL_S(std::string_view ZONE, float& valeur, bool& erreur) {
  double v = 0.0;
  erreur = true;
  if (!decoder_reel(ZONE, 17, 25, v)) return;
  // A value beyond the single-precision range is refused, not turned into an
  // infinity.
  if (std::fabs(v) > static_cast<double>(FLT_MAX)) return;
  valeur = static_cast<float>(v);
  erreur = false;
}

void LXS_DECODAGE_REEL_D(std::string_view ZONE, double& valeur, bool& erreur) {
  double v = 0.0;
  erreur = true;
  if (!decoder_reel(ZONE, 24, 286, v)) return;
  valeur = v;
  erreur = false;
}

void LXS_DECODAGE_ENTIER_C(std::string_view ZONE, std::int32_t& valeur, bool& erreur) {
  LXS_DECODAGE_ENTIER(ZONE, valeur, erreur);
}

void LXS_DECODAGE_REEL_S_C(std::string_view ZONE, float& valeur, bool& erreur) {
  LXS_DECODAGE_REEL_S(ZONE, valeur, erreur);
}

// In ASCII a small letter lies 32 codes above its capital; other characters come back unchanged.
char LXS_C_MAJUSCULE(char c) { return LXS_UNE_LETTRE_MIN(c) ? static_cast<char>(c - 32) : c; }

char LXS_C_MINUSCULE(char c) { return LXS_UNE_LETTRE_MAJ(c) ? static_cast<char>(c + 32) : c; }

void LXS_Z_MAJUSCULE(const char* ZONE1, int n, char* ZONE2) {
  for (int i = 0; i < n; ++i) ZONE2[i] = LXS_C_MAJUSCULE(ZONE1[i]);
}

// n is cut to the length of ZONE1. ZONE2 grows when too short but is never shortened, so its
// characters past the converted ones stay as they were.
void Z_MAJUSCULE_CC(std::string_view ZONE1, int n, std::string& ZONE2) {
  const int m = std::clamp(n, 0, static_cast<int>(ZONE1.size()));
  if (static_cast<int>(ZONE2.size()) < m) ZONE2.resize(static_cast<std::size_t>(m), ' ');
  for (int i = 0; i < m; ++i) ZONE2[static_cast<std::size_t>(i)] = LXS_C_MAJUSCULE(ZONE1[static_cast<std::size_t>(i)]);
}

void LXS_Z_MINUSCULE(const char* ZONE1, int n, char* ZONE2) {
  for (int i = 0; i < n; ++i) ZONE2[i] = LXS_C_MINUSCULE(ZONE1[i]);
}

bool LXS_UNE_LETTRE_MAJ(char c) { return c >= 'A' && c <= 'Z'; }
bool LXS_UNE_LETTRE_MIN(char c) { return c >= 'a' && c <= 'z'; }
bool LXS_UNE_LETTRE(char c) { return LXS_UNE_LETTRE_MAJ(c) || LXS_UNE_LETTRE_MIN(c); }
bool LXS_UN_CHIFFRE(char c) { return chiffre(c); }

bool LXS_NOM_OK(std::string_view nom) {
  if (nom.empty() || !LXS_UNE_LETTRE(nom[0])) return false;
  for (std::size_t i = 1; i < nom.size(); ++i) {
    const char c = nom[i];
    if (c == '_') {
      // Looking back one character is possible because the loop starts at 1. "A_B" passes, "A__B"
      // does not.
      if (nom[i - 1] == '_') return false;
    } else if (!LXS_UNE_LETTRE(c) && !LXS_UN_CHIFFRE(c)) {
      return false;
    }
  }
  return true;
}

// For "AB  CDE" the count is 2, the starts 1 and 5, the lengths 2 and 3. Each table is checked
// against its own size, so the two may differ in room or be empty.
void LXS_COMPTAGE_ZONES(std::string_view LIGNE, int& nombre, std::span<int> DZONES, std::span<int> LZONES) {
  nombre = 0;
  std::size_t i = 0;
  while (i < LIGNE.size()) {
    while (i < LIGNE.size() && LIGNE[i] == ' ') ++i;
    if (i >= LIGNE.size()) break;
    const std::size_t debut = i;
    while (i < LIGNE.size() && LIGNE[i] != ' ') ++i;
    const auto k = static_cast<std::size_t>(nombre);
    if (k < DZONES.size()) DZONES[k] = static_cast<int>(debut) + 1;
    if (k < LZONES.size()) LZONES[k] = static_cast<int>(i - debut);
    ++nombre;
  }
}

int LXS_LONGUEUR_ZONE(std::string_view ZONE) {
  const std::size_t p = ZONE.find(' ');
  return static_cast<int>(p == std::string_view::npos ? ZONE.size() : p);
}

void LXS_MOUVEMENT_CAR(std::string_view ZONE1, int m, int n, std::string& ZONE2) {
  const auto mm = static_cast<std::size_t>(std::clamp(m, 0, static_cast<int>(ZONE1.size())));
  ZONE2.assign(ZONE1.substr(0, mm));
  // Only ever lengthens: with n below m, the m copied characters are all kept.
  if (n > static_cast<int>(mm)) ZONE2.resize(static_cast<std::size_t>(n), ' ');
}

bool LXS_ZONE_DS_LISTE(std::string_view ZONE, std::span<const std::string> LISTE, int& rang) {
  const int r = LXS_RANG_DS_LISTE(ZONE, LISTE);
  if (r == 0) return false;
  rang = r;
  return true;
}

int LXS_RANG_DS_LISTE(std::string_view ZONE, std::span<const std::string> LISTE) {
  for (std::size_t i = 0; i < LISTE.size(); ++i)
    if (egaux_blancs(ZONE, LISTE[i])) return static_cast<int>(i) + 1;
  return 0;
}

bool LXS_PARTICULE_DS_NOM(std::string_view NOM, std::string_view PARTICULE, int& position) {
  if (NOM.empty() || PARTICULE.empty() || PARTICULE.size() > NOM.size()) return false;
  const std::size_t p = NOM.find(PARTICULE);
  if (p == std::string_view::npos) return false;
  position = static_cast<int>(p) + 1;
  return true;
}

void LXS_REMP_PARTICULE(std::string_view NOM1, std::string_view PARTICULE, std::string_view PSUB,
                        int capacite, std::string& NOM2, bool& erreur) {
  erreur = true;
  int position = 0;
  if (!LXS_PARTICULE_DS_NOM(NOM1, PARTICULE, position)) return;
  // Adding before subtracting keeps this unsigned sum from wrapping, as the part found is no
  // longer than NOM1. Replacing "BC" by "X" in "ABCD" gives 4 + 1 - 2 = 3, and a capacity of 6
  // then yields "AXD" and three blanks.
  const std::size_t lg = NOM1.size() + PSUB.size() - PARTICULE.size();
  if (capacite < 0 || lg > static_cast<std::size_t>(capacite)) return;
  const auto p = static_cast<std::size_t>(position - 1);
  // The result is built apart and assigned last, so NOM2 is unchanged on refusal and the input
  // texts may be views into it.
  std::string r(NOM1.substr(0, p));
  r.append(PSUB);
  r.append(NOM1.substr(p + PARTICULE.size()));
  r.resize(static_cast<std::size_t>(capacite), ' ');
  NOM2 = r;
  erreur = false;
}

// Judges the form only, with no limit on size: "3000000000" is type 1 here, yet
// LXS_DECODAGE_ENTIER refuses it. A first letter commits to the name branch; otherwise "12" is 1,
// "12." and "1E5" are 2, "1D5" is 3. type is left alone on refusal.
void LXS_QUEL_TERME(std::string_view ZONE, int& type, bool& erreur) {
  erreur = true;
  const std::size_t n = ZONE.size();
  if (n == 0) return;
  if (LXS_UNE_LETTRE(ZONE[0])) {
    if (!LXS_NOM_OK(ZONE)) return;
    type = 4;
    erreur = false;
    return;
  }
  std::size_t i = 0;
  if (ZONE[0] == '+' || ZONE[0] == '-') i = 1;
  std::size_t chiffres = 0;
  while (i < n && chiffre(ZONE[i])) ++i, ++chiffres;
  if (i == n) {
    if (chiffres == 0) return;
    type = 1;
    erreur = false;
    return;
  }
  bool point = false;
  if (ZONE[i] == '.') {
    point = true;
    ++i;
    while (i < n && chiffre(ZONE[i])) ++i, ++chiffres;
  }
  if (chiffres == 0) return;
  if (i == n) {
    type = 2;
    erreur = false;
    return;
  }
  // Only the capitals E and D mark an exponent here.
  const char lettre = ZONE[i];
  if (lettre != 'E' && lettre != 'D') return;
  ++i;
  if (i < n && (ZONE[i] == '+' || ZONE[i] == '-')) ++i;
  std::size_t exp = 0;
  while (i < n && chiffre(ZONE[i])) ++i, ++exp;
  if (i != n || exp == 0) return;
  (void)point;
  type = lettre == 'E' ? 2 : 3;
  erreur = false;
}

bool LXS_LGT_RAPIDE(std::string_view CHAIN1, std::string_view CHAIN2, int n) {
  for (int i = 0; i < n && static_cast<std::size_t>(i) < CHAIN1.size() && static_cast<std::size_t>(i) < CHAIN2.size(); ++i) {
    // Compared as unsigned codes, so characters of code 128 or more rank above ASCII whether or
    // not char is signed. The comparison also ends with the shorter text: "AB" against "ABC" is
    // neither greater here nor smaller in LXS_LLT_RAPIDE.
    const auto a = static_cast<unsigned char>(CHAIN1[static_cast<std::size_t>(i)]);
    const auto b = static_cast<unsigned char>(CHAIN2[static_cast<std::size_t>(i)]);
    if (a != b) return a > b;
  }
  return false;
}

bool LXS_LLT_RAPIDE(std::string_view CHAIN1, std::string_view CHAIN2, int n) {
  for (int i = 0; i < n && static_cast<std::size_t>(i) < CHAIN1.size() && static_cast<std::size_t>(i) < CHAIN2.size(); ++i) {
    const auto a = static_cast<unsigned char>(CHAIN1[static_cast<std::size_t>(i)]);
    const auto b = static_cast<unsigned char>(CHAIN2[static_cast<std::size_t>(i)]);
    if (a != b) return a < b;
  }
  return false;
}

int LXS_LONGUEUR_LIGNE(std::string_view LIGNE) {
  const std::size_t p = LIGNE.find_last_not_of(' ');
  // Inner blanks count: "AB C  " gives 4, and an empty or all-blank line gives 0.
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

bool LXS_ENTIER_DS_LISTE(int valeur, std::span<const int> LISTE, int& rang) {
  const int r = LXS_RANG_ENTIER(valeur, LISTE);
  if (r == 0) return false;
  rang = r;
  return true;
}

int LXS_RANG_ENTIER(int valeur, std::span<const int> LISTE) {
  for (std::size_t i = 0; i < LISTE.size(); ++i)
    if (LISTE[i] == valeur) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace kvo
