/*
 * Carries one number, the login's time stamp, between a live Login and the save data; a save
 * without a login record loads as 0, meaning no time.
 */
#include "persistence/LoginSection.h"

#include "persistence/Login.h"

namespace verdant {

LoginData LoginData::From(const Login& login) { return {login.SaveTimestamp()}; }

void LoginSection::Save(const SaveManagers& live, GameData& out) {
  out.loginData = live.login ? LoginData::From(*live.login) : LoginData{};
}

void LoginSection::NewGame(const SaveManagers& live) { live.login->lastTimestamp = 0.0; }

void LoginSection::Load(const SaveManagers& live, const GameData& saved) {
  live.login->lastTimestamp = saved.loginData ? saved.loginData->lastTimeStamp : 0.0;
}

}  // namespace verdant
