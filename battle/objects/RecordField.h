#pragma once
// A field of a warrior or princess record: name() reads it, setName(v)
// writes it and touches the record revision, so that kept formula results
// see the change. Used inside a class that has touch(); leaves the class in
// its private part.
#define QX_RECORD_FIELD(Type, name, setName, init) \
 public:                                           \
  Type name() const { return name##_; }            \
  void setName(Type value) {                       \
    name##_ = value;                               \
    touch();                                       \
  }                                                \
                                                   \
 private:                                          \
  Type name##_ = init;

