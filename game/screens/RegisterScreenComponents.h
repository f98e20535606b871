#pragma once
// Registers the screens with the template registry. Every panel takes the base panel's fields,
// "State" (a UIState name), "Rect" (ref), "CanvasGroup" (ref; empty: the one on its object) and
// "IsOpen", and then its own:
//
//   BasePanel        (none: a panel without behaviour, until its screen's own class lands)
//   MainMenu         (none)
//   LoadingScreen    _duration (seconds, not negative), _filledImage (ref)
//   GamePanel        _settings, _shop, _retry, _ads, _ourGamesBtn, _ourScreen, _controller (refs)
//   VictoryPanel     _nextLevel, _replay, _getBonus, _leveltext, _coinsAddedText, _gamecontroller,
//                    _screen (refs)
//   LosingPanel      _replay, _skip, _leveltext, _gamecontroller (refs)
//   RateUsScreen     _return, _rate (refs), _rateUrlIos, _rateUrlAndroid
//   OurGamesScreen   _btns [{"Btn": ref, "AndroidUrl": "...", "IosUrl": "..."}], _return (ref)
//   UIStateMachine   DelayInMS, _panels [refs], _openedPanels, _blackList, _whiteList [UIState names]
//   PopupMessege     _height, _thisTransform, _canvasGroup, _memssegeText, _catSmile, _catSad

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace game
