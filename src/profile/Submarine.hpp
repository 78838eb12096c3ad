#pragma once
// One owned submarine.

struct TBSubmarine;

class Submarine {
  public:
    static constexpr int Submarine1Id = 1;
    static constexpr int Submarine2Id = 2;
    static constexpr int Submarine3Id = 3;

    Submarine() = default;
    explicit Submarine(int id_) : id(id_) {}

    // The submarine's table row, or nullptr.
    const TBSubmarine* GetTable() const;

    int id = 0;

  private:
    int m_amount = 0;  // never read; not part of the saved form
};
