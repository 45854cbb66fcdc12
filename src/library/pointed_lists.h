// Pointed lists: records (columns of M elements) of a source table reached
// through a list of record numbers, copied into a selection table side by
// side, or written back from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kvo {

// A table of texts of one fixed length, stored by columns.
struct TableTextes {
  std::span<std::string> textes;
  std::size_t longueur = 0;
};

// Direction of the processing routines: 1 selects, any other value writes back.
inline constexpr std::int32_t SELECTIONNER = 1;

// SELE(j, i) = SOURC(j, LSELE(i)), each text cut or padded to SELE's length.
void UTI_SELECTIONNE_LISTE_POINTEE_C(TableTextes SELE, std::span<const std::string> SOURC,
                                     std::span<const std::int32_t> LSELE, std::int32_t NS, std::int32_t M);

// Direction 1 selects as above; any other writes back SOURC(j, LSELE(i)) =
// SELE(j, i), a repeated record number keeping its last column.
void UTI_TRAITE_LISTE_POINTEE_C(TableTextes SELE, TableTextes SOURC, std::span<const std::int32_t> LSELE,
                                std::int32_t NS, std::int32_t M, std::int32_t sens);
void UTI_TRAITE_LISTE_POINTEE_E(std::span<std::int32_t> SELE, std::span<std::int32_t> SOURC,
                                std::span<const std::int32_t> LSELE, std::int32_t NS, std::int32_t M,
                                std::int32_t sens);
void UTI_TRAITE_LISTE_POINTEE_S(std::span<float> SELE, std::span<float> SOURC, std::span<const std::int32_t> LSELE,
                                std::int32_t NS, std::int32_t M, std::int32_t sens);

}  // namespace kvo
