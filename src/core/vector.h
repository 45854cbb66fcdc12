// The one container of the application: a growable vector of owned
// polymorphic records, indexed from 1.
//
// A vector keeps its own deep copy of every record it receives and holds one
// record type, the exact dynamic type of its model, unless it is created
// heterogeneous (appending alone honours that). Records are read either by
// copy or by reference; a record handed out by reference is marked pointed
// and may then not be replaced, removed or released until its mark is
// cleared. Every misuse stops the run through UEF_ASSERT with a message that
// ends with the vector's name.
//
// Each record lives in its own heap object owned by its slot: growth and
// insertion move the ownership between slots, never the records, so that a
// reference handed out stays valid until its record is released.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// The base of every record stored in a vector.
class UEF_VECTOR_ELEMENT {
 public:
  virtual ~UEF_VECTOR_ELEMENT() = default;

  // A deep copy of the whole record, of its exact dynamic type, mark included.
  virtual std::unique_ptr<UEF_VECTOR_ELEMENT> clone() const = 0;

  // The pointed mark: set while a reference to the stored record is out.
  bool M_POINTE = false;

 protected:
  UEF_VECTOR_ELEMENT() = default;
  UEF_VECTOR_ELEMENT(const UEF_VECTOR_ELEMENT&) = default;
  UEF_VECTOR_ELEMENT& operator=(const UEF_VECTOR_ELEMENT&) = default;
};

// Gives a record type its clone(): class KVO_X : public ClonableElement<KVO_X> .
// A type extending another record type names it as Base, so that it gets a
// clone() of its own exact type.
template <class Derived, class Base = UEF_VECTOR_ELEMENT>
class ClonableElement : public Base {
 public:
  std::unique_ptr<UEF_VECTOR_ELEMENT> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// One slot of a vector: one owned record or none.
struct UEF_POINTEUR_ELEMENT {
  std::unique_ptr<UEF_VECTOR_ELEMENT> M_ELEMENT;
};

class VectorAccess;

// The vector. Copying a vector copies it deeply: name, model, flag, capacity
// and every record with its mark.
class UEF_VECTOR {
 public:
  UEF_VECTOR() = default;
  UEF_VECTOR(const UEF_VECTOR& other);
  UEF_VECTOR& operator=(const UEF_VECTOR& other);
  UEF_VECTOR(UEF_VECTOR&&) noexcept = default;
  UEF_VECTOR& operator=(UEF_VECTOR&&) noexcept = default;
  ~UEF_VECTOR() = default;

  // True once created (slot array present).
  bool created() const { return M_LES_POINTEUR_ELEMENT.has_value(); }
  // Number of slots; 0 when not created.
  std::int32_t capacity() const;
  // The name given at creation, at its exact length (empty before).
  const std::string& name() const { return M_NOM; }
  // The model record fixing the record type; null when absent.
  const UEF_VECTOR_ELEMENT* model() const { return M_ELEMENT_MODELE.get(); }
  bool heterogeneous() const { return M_HETEROGENE; }
  // The record at a position (from 1) read without pointing it; null outside
  // 1 to VECTOR_NOMBRE. For record types that keep their own references
  // consistent when copied, and for inspection.
  const UEF_VECTOR_ELEMENT* element(std::int32_t position) const;
  UEF_VECTOR_ELEMENT* element(std::int32_t position);

 private:
  friend class VectorAccess;

  std::int32_t M_NOMBRE = 0;
  std::optional<std::vector<UEF_POINTEUR_ELEMENT>> M_LES_POINTEUR_ELEMENT;
  std::string M_NOM;
  std::unique_ptr<UEF_VECTOR_ELEMENT> M_ELEMENT_MODELE;
  bool M_HETEROGENE = false;
};

// Creates the vector, empty: capacity given (raised to 1) or 10; the flag
// takes the heterogeneous argument when given.
void VECTOR_CREER(UEF_VECTOR& vector, std::string_view nom, const UEF_VECTOR_ELEMENT& modele,
                  std::optional<std::int32_t> capacite = std::nullopt,
                  std::optional<bool> heterogene = std::nullopt);

// Releases everything, marks ignored, then creates the vector again; the
// heterogeneous flag keeps its value.
void VECTOR_RE_CREER(UEF_VECTOR& vector, std::string_view nom, const UEF_VECTOR_ELEMENT& modele,
                     std::optional<std::int32_t> capacite = std::nullopt);

// Appends a copy of the record; a vector never created is created under the
// name "N_R" with the record as model.
void VECTOR_AJOUTER(UEF_VECTOR& vector, const UEF_VECTOR_ELEMENT& element);

// Inserts a copy of the record at the position (1 to VECTOR_NOMBRE + 1), the
// records from there moving up one place.
void VECTOR_INSERER(UEF_VECTOR& vector, std::int32_t position, const UEF_VECTOR_ELEMENT& element);

// Puts a copy of the record at the position (1 to VECTOR_NOMBRE + 1) in
// place of the record held there; at VECTOR_NOMBRE + 1 it appends.
void VECTOR_REMPLACER(UEF_VECTOR& vector, std::int32_t position, const UEF_VECTOR_ELEMENT& element);

// A deep copy of the record at the position, owned by the caller.
std::unique_ptr<UEF_VECTOR_ELEMENT> VECTOR_COPIER(const UEF_VECTOR& vector, std::int32_t position);

// A deep copy of the last record.
std::unique_ptr<UEF_VECTOR_ELEMENT> VECTOR_COPIER_DERNIER(const UEF_VECTOR& vector);

// The stored record at the position itself, marked pointed.
UEF_VECTOR_ELEMENT& VECTOR_POINTER(UEF_VECTOR& vector, std::int32_t position);

// Clears the mark of the record at the position, which must be pointed.
void VECTOR_DEPOINTER(UEF_VECTOR& vector, std::int32_t position);

// The last stored record itself, marked pointed.
UEF_VECTOR_ELEMENT& VECTOR_POINTER_DERNIER(UEF_VECTOR& vector);

// Clears the mark of the last record, which must be pointed.
void VECTOR_DEPOINTER_DERNIER(UEF_VECTOR& vector);

// Clears the marks of all records; the vector must not be empty.
void VECTOR_DEPOINTER_TOUS(UEF_VECTOR& vector);

// The number of records held; 0 for a vector never created or released.
std::int32_t VECTOR_NOMBRE(const UEF_VECTOR& vector);

// Removes the records at positions position to position + nombre - 1, none
// of them pointed, and closes the gap; the capacity does not change.
void VECTOR_SUPPRIMER(UEF_VECTOR& vector, std::int32_t position, std::int32_t nombre);

// Makes the vector a deep copy of the source (name, model, records), with the
// default capacity; the source, which must be created, is left unchanged.
void VECTOR_TRANSFERER(UEF_VECTOR& vector, const UEF_VECTOR& source);

// Releases all records and restarts empty with the capacity given (raised to
// 1) or 10; refused while a record is pointed unless forced.
void VECTOR_VIDER(UEF_VECTOR& vector, std::optional<std::int32_t> capacite = std::nullopt,
                  std::optional<bool> force = std::nullopt);

// Releases the records and the slot array, and the model on request; refused
// while a record is pointed unless forced.
void VECTOR_DESALLOUER(UEF_VECTOR& vector, std::optional<bool> force = std::nullopt,
                       std::optional<bool> liberer_modele = std::nullopt);

// Releases everything, marks ignored; the name stays.
void VECTOR_DETRUIRE(UEF_VECTOR& vector);

}  // namespace kvo
