// Small routines on characters, texts and numbers written as text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kvo {

// Decodes a whole number of at most 2147483647 in magnitude; erreur true on
// refusal (the value is then not meaningful).
void LXS_DECODAGE_ENTIER(std::string_view ZONE, std::int32_t& valeur, bool& erreur);
// Decodes a real of 1 to 17 characters, exponent at most 25, to single
// precision.
void LXS_DECODAGE_REEL_S(std::string_view ZONE, float& valeur, bool& erreur);
// Decodes a real of 1 to 24 characters, exponent at most 286, to double
// precision.
void LXS_DECODAGE_REEL_D(std::string_view ZONE, double& valeur, bool& erreur);
// Text forms of the same decoders.
void LXS_DECODAGE_ENTIER_C(std::string_view ZONE, std::int32_t& valeur, bool& erreur);
void LXS_DECODAGE_REEL_S_C(std::string_view ZONE, float& valeur, bool& erreur);

// One character upper-cased (ASCII letters only).
char LXS_C_MAJUSCULE(char c);
// One character lower-cased (ASCII letters only).
char LXS_C_MINUSCULE(char c);
// ZONE2(i) := ZONE1(i) upper-cased for the first n characters; the two may
// be the same table.
void LXS_Z_MAJUSCULE(const char* ZONE1, int n, char* ZONE2);
void Z_MAJUSCULE_CC(std::string_view ZONE1, int n, std::string& ZONE2);
void LXS_Z_MINUSCULE(const char* ZONE1, int n, char* ZONE2);

bool LXS_UNE_LETTRE_MAJ(char c);
bool LXS_UNE_LETTRE_MIN(char c);
bool LXS_UNE_LETTRE(char c);
bool LXS_UN_CHIFFRE(char c);

// Valid name: a letter, then letters, digits and single underscores; a word
// may end with an underscore (FIN_), as the lexer's names.
bool LXS_NOM_OK(std::string_view nom);

// Fields of LIGNE separated by blanks: their count, starts (from 1) and
// lengths; fields beyond the room of DZONES and LZONES are counted only.
void LXS_COMPTAGE_ZONES(std::string_view LIGNE, int& nombre, std::span<int> DZONES, std::span<int> LZONES);
// Characters before the first blank.
int LXS_LONGUEUR_ZONE(std::string_view ZONE);
// ZONE2 := ZONE1(1:m) followed by blanks up to n characters.
void LXS_MOUVEMENT_CAR(std::string_view ZONE1, int m, int n, std::string& ZONE2);
// True when ZONE equals an entry of LISTE (blank-padded comparison); rang is
// the first such entry (from 1), unchanged otherwise.
bool LXS_ZONE_DS_LISTE(std::string_view ZONE, std::span<const std::string> LISTE, int& rang);
// Rank (from 1) of the first entry equal to ZONE, 0 when none.
int LXS_RANG_DS_LISTE(std::string_view ZONE, std::span<const std::string> LISTE);
// True when the part occurs in the name, with the position (from 1) of its
// first occurrence.
bool LXS_PARTICULE_DS_NOM(std::string_view NOM, std::string_view PARTICULE, int& position);
// NOM2 := NOM1 with the first occurrence of the part replaced by PSUB, blank
// padded to capacite; erreur when the part is missing or the result too long.
void LXS_REMP_PARTICULE(std::string_view NOM1, std::string_view PARTICULE, std::string_view PSUB,
                        int capacite, std::string& NOM2, bool& erreur);
// Classifies a text: 1 integer, 2 real, 3 double-precision real, 4 name;
// erreur when it is none of them.
void LXS_QUEL_TERME(std::string_view ZONE, int& type, bool& erreur);
// At the first position where the texts differ: CHAIN1 has the greater
// (LGT) or smaller (LLT) code; false when the n characters are equal.
bool LXS_LGT_RAPIDE(std::string_view CHAIN1, std::string_view CHAIN2, int n);
bool LXS_LLT_RAPIDE(std::string_view CHAIN1, std::string_view CHAIN2, int n);
// Length without trailing blanks.
int LXS_LONGUEUR_LIGNE(std::string_view LIGNE);
// True when the integer is in LISTE, with the rank (from 1) of its first
// occurrence.
bool LXS_ENTIER_DS_LISTE(int valeur, std::span<const int> LISTE, int& rang);
int LXS_RANG_ENTIER(int valeur, std::span<const int> LISTE);

}  // namespace kvo
