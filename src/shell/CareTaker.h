// Holds the settings-store key of a stage's save. Nothing gives it a memento, so GetMemento reads
// as absent.
#pragma once

#include <memory>
#include <string>

#include "shell/Memento.h"

class CareTaker {
 public:
  CareTaker() = default;
  // Keeps the key; logs the error "该关卡没有存档" when nothing is stored under it.
  explicit CareTaker(std::string name);

  std::shared_ptr<Memento> GetMemento() const { return _memento; }
  // Saving is not done from here; does nothing.
  void SaveInfo() {}
  // Deletes the store key.
  void ClearInfo();

 private:
  std::shared_ptr<Memento> _memento;
  std::string _name;
};
