#pragma once
// The five balances (cash, medals, stars, grenades, armor), read afresh from
// the stored settings on every call; nothing is cached here.
#include "platform/Singleton.h"

class GameEconomy final : public tw::Behaviour<GameEconomy> {
public:
    static constexpr int kStarCeiling = 105;

    static GameEconomy* instance() { return tw::PersistentSingleton<GameEconomy>::instance(); }
    static void Bind(tw::Operations<GameEconomy>& ops);

    void Awake() override;

    void AddCash(int c);
    void SubtractCash(int c);
    bool CheckRequiredCash(int c) const;
    void AddMedal(int m);
    void SubtractMedal(int m);
    bool CheckRequiredMedal(int m) const;
    // Drops the whole addition when the sum would pass the ceiling.
    void AddStar(int s);
    void SubtractStar(int s);
    bool CheckRequiredStar(int s) const;
    void AddGrenade(int g);
    void SubtractGrenade(int g);
    bool CheckRequiredGrenade(int g) const;
    void AddArmor(int a);
    void SubtractArmor(int a);
    bool CheckRequiredArmor(int a) const;
};
