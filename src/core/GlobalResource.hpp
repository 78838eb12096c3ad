#pragma once
// Pool ids shared by several kinds of object.
class GlobalResource {
  public:
    static constexpr const char* RocketExplisonPoolId = "rocket_explision";
    static constexpr const char* CoinFXPoolId = "coin_fx";
};
