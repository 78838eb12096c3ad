#pragma once
// Something that moves particles back into shape once per relaxation pass.
class Constraint {
  public:
    virtual ~Constraint() = default;
    virtual void Relax(float deltaTime, float stepCoef) = 0;

  protected:
    Constraint() = default;
    Constraint(const Constraint&) = default;
    Constraint& operator=(const Constraint&) = default;
};
