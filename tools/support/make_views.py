#!/usr/bin/env python3
"""Writes the rating, privacy and contact view templates (content/resources/...).

Run from anywhere: python3 tools/support/make_views.py. The texts live here, next to the
layout, so that every language's version of a view has the same shape.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "content"))
from format_content import write_content  # noqa: E402

ROOT = Path(__file__).resolve().parents[2] / "content" / "resources"
INK, SOFT, WHITE = "#2B4C7E", "#5A6E8C", "#FFFFFF"


def node(name, pos=None, comps=(), children=(), active=True, scale=None):
    n = {"name": name}
    if pos:
        n["position"] = [pos[0], pos[1], 0]
    if scale:
        n["scale"] = scale
    if not active:
        n["active"] = False
    if comps:
        n["components"] = list(comps)
    if children:
        n["children"] = list(children)
    return n


def sprite(name, w, h, depth, color=None):
    s = {"type": "UISprite", "sprite": name, "width": w, "height": h, "depth": depth}
    if color:
        s["color"] = color
    return s


def label(text, size, depth, color=INK, width=0, bold=True, align=None, outline=False):
    l = {"type": "UILabel", "text": text, "fontSize": size, "bold": bold, "depth": depth, "color": color}
    if width:
        l["width"] = width
    if align:
        l["alignment"] = align
    if outline:
        l.update({"effect": "Outline", "effectColor": [0.1, 0.25, 0.1, 0.8], "effectDistance": 2})
    return l


def collider(w, h, depth):
    return {"type": "UIBoxCollider", "size": [w, h], "depth": depth}


def pop_in():
    return {"type": "TweenScale", "from": [0.6, 0.6, 1], "to": [1, 1, 1], "duration": 0.25, "ease": "OutBack",
            "ignoreTimeScale": True}


def dim(depth):
    return node("Mask", scale=[200, 120, 1], comps=[sprite("ui/dim", 16, 16, depth, [0.05, 0.1, 0.25, 0.6]),
                                                    collider(16, 16, depth)])


def button(name, pos, art, caption, depth, w=260, h=100, size=36):
    return node(name, pos, [sprite(art, w, h, depth), collider(w, h, depth)],
                [node("Caption", (0, 6), [label(caption, size, depth + 1, WHITE, outline=True)])])


def write(path, template):
    path = ROOT / path
    write_content(str(path), template)


# ---- the rating invitation in the middle of the title ----
RATE_TEXTS = {
    "Chinese": ("喜欢《消防车救援》吗？", "请爸爸妈妈给我们打个分吧！", "去评分", "以后再说"),
    "ChineseTr": ("喜歡《消防車救援》嗎？", "請爸爸媽媽給我們評個分吧！", "去評分", "以後再說"),
    "English": ("Do you like Fire Truck Rescue?", "A few stars from a grown-up help us make more games!",
                "Rate", "Later"),
}


def center_rate():
    d = 310
    langs = []
    for lang, (title, sub, ok, late) in RATE_TEXTS.items():
        langs.append(node(lang, active=False, children=[
            node("Title", (0, 92), [label(title, 34, d + 3)]),
            node("Sub", (0, 30), [label(sub, 25, d + 3, SOFT, width=540, bold=False)]),
            node("OKCaption", (130, -146), [label(ok, 34, d + 6, WHITE, outline=True)]),
            node("LateCaption", (-130, -146), [label(late, 34, d + 6, WHITE, outline=True)]),
        ]))
    stars = [node(f"Star{i}", (-120 + 60 * i, 164), [sprite("ui/star", 56, 58, d + 2)]) for i in range(5)]
    badges = [node(n, (0, -50), [sprite(f"ui/badge_store_{k}", 260, 64, d + 2)],
                   [node("Name", (26, 0), [label(t, 20, d + 3, WHITE)])], active=False)
              for n, k, t in (("Google", "google", "Google Play"), ("Amazon", "amazon", "Amazon Appstore"),
                              ("HuaWei", "huawei", "AppGallery"))]
    all_ = node("All", comps=[], children=[
        dim(d - 10),
        node("Panel", comps=[sprite("ui/panel", 660, 480, d), pop_in()], children=[
            *stars, *badges,
            node("OK", (130, -150), [sprite("ui/button_pill_green", 240, 92, d + 4), collider(240, 92, d + 4)]),
            node("Late", (-130, -150), [sprite("ui/button_pill_grey", 240, 92, d + 4), collider(240, 92, d + 4)]),
            node("Texts", children=langs),
        ]),
    ])
    refs = lambda lang: [{"ref": f"All/Panel/Texts/{lang}"}]
    return node("CenterRate", comps=[{
        "type": "CenterRate", "_All": {"ref": "All"}, "_OK": {"ref": "All/Panel/OK"},
        "_Late": {"ref": "All/Panel/Late"},
        "_Platforms": [{"ref": "All/Panel/Google"}, {"ref": "All/Panel/Amazon"}, {"ref": "All/Panel/HuaWei"}],
        "_Chinese": refs("Chinese"), "_ChineseTr": refs("ChineseTr"), "_English": refs("English"), "_Num": 2}],
        children=[all_])


def rate_view():
    # A wide card: the button on the left under the heart, where wide screens move it a
    # little further out (Rate's own wide-screen place), the question on the right.
    d = 320
    texts = {"Chinese": ("喜欢这个游戏吗？", "请爸爸妈妈给我们打个分吧！", "去评分"),
             "English": ("Enjoying the game?", "A few stars from a grown-up help us make more games!", "Rate us")}
    titles = [node(lang, active=False, children=[
        node("Title", (130, 34), [label(t, 46, d + 3, width=560)]),
        node("Note", (130, -44), [label(note, 28, d + 3, SOFT, width=540, bold=False)])])
        for lang, (t, note, _) in texts.items()]
    captions = [node(lang, active=False, children=[node("Caption", (0, 4), [label(ok, 32, d + 6, WHITE, outline=True)])])
                for lang, (_, _, ok) in texts.items()]
    view = {"type": "Rate", "OK": {"ref": "Panel/OK"}, "_Close": {"ref": "Panel/Close"}}
    view.update({"_" + lang: [{"ref": "Panel/" + lang}, {"ref": "Panel/OK/" + lang}] for lang in texts})
    return node("Rate", comps=[view], children=[dim(d - 10), node("Panel", comps=[sprite("ui/panel", 920, 290, d),
                                                                                  pop_in()], children=[
        node("Heart", (-300, 58), [sprite("ui/rate_heart", 96, 90, d + 2)]),
        node("OK", (-300, -52), [sprite("ui/button_pill_green", 200, 84, d + 4), collider(200, 84, d + 4)], captions),
        node("Close", (436, 120), [sprite("ui/button_close", 76, 82, d + 6), collider(76, 82, d + 6)]),
        *titles])])


# ---- the rating dinosaur in the top-right corner ----
MOOD_MOVES = {
    "Handsome": [("Body/Head", "Lean", 8, 1.2), ("Body", "Pulse", 0.03, 1.2)],
    "kiss": [("Body/Head", "Nod", 10, 0.6), ("Bubble", "Pulse", 0.12, 0.6)],
    "laugh": [("Body", "Jump", 10, 0.4), ("Body/Head", "Shake", 3, 0.15)],
    "playful": [("Body", "Jump", 14, 0.6), ("Body/Arm", "Lean", 18, 0.6)],
    "shy": [("Body", "Lean", 5, 1.6), ("Body/Head", "Nod", 6, 1.6)],
    "sleep": [("Body", "Pulse", 0.04, 2.4), ("Body/Head", "Nod", 8, 2.4)],
}


def clip(name, duration, moves):
    return {"name": name, "duration": duration,
            "moves": [{"part": p, "motion": m, "amount": a, "period": per} for p, m, a, per in moves]}


def apple_rate_view():
    d = 150
    clips = [clip("1_common_pause", 0.6, [("Body", "Pulse", 0.02, 0.6)])]
    for mood, moves in MOOD_MOVES.items():
        calm = [(p, m, a * 0.4, per) for p, m, a, per in moves]
        clips += [clip(mood + "_start", 1.0, moves), clip(mood + "_idle", 2.0, calm),
                  clip(mood + "_end", 0.8, moves[:1]),
                  clip(mood + "_click", 1.2, [("Body", "Jump", 18, 0.4), ("Bubble", "Pulse", 0.2, 0.4)])]
    dino = node("Dino", comps=[{"type": "SkeletonAnimation", "AnimationName": "", "loop": False, "animations": clips},
                               {"type": "UIBoxCollider", "center": [0, -30], "size": [150, 170], "depth": d + 5}],
                children=[
                    node("Body", (0, -40), [sprite("characters/allosaurus_body", 120, 120, d)], children=[
                        node("Arm", (16, 10), [sprite("characters/allosaurus_arm", 44, 44, d + 2)]),
                        node("Head", (4, 52), [sprite("characters/allosaurus_head_happy", 84, 70, d + 1)])]),
                    node("Bubble", (-88, -36), [sprite("ui/speech_bubble", 72, 60, d + 3)])])
    return node("AppleRateView", comps=[{"type": "UIAnchor", "anchor": [1, 1], "offset": [0, 0]}], children=[
        node("Character", comps=[{"type": "AppleRateView", "aniType": "playful", "_SkeAni": {"ref": "Character/Dino"}}],
             children=[dino])])


# ---- privacy ----
POLICY = {
    "english": ("Privacy Policy", [
        "Fire Truck Rescue is a game for young children. It collects no personal information.",
        "What stays on this device: the game's settings, the truck and place chosen last, how often the game "
        "was started (to decide when to invite a rating) and whether consent was given. None of it is sent anywhere.",
        "What the game downloads: some store versions fetch a list and pictures of our other games for the "
        "\"More games\" panel. These requests carry nothing about you or your child.",
        "No advertising identifiers, no location, no accounts and no analytics leave the device.",
        "Every link that leaves the game waits behind a sum that only a grown-up can solve.",
    ], "Read the full policy online"),
    "chinese": ("隐私政策", [
        "《消防车救援》是一款面向幼儿的游戏，不收集任何个人信息。",
        "仅保存在本机的内容：游戏设置、上次选择的消防车和场景、游戏启动次数（用于决定何时邀请评分）以及您是否已同意本政策。这些内容不会发送到任何地方。",
        "游戏下载的内容：部分商店版本会下载我们其他游戏的介绍和图片，用于“更多游戏”面板。这些请求不包含任何关于您或孩子的信息。",
        "不使用广告标识符，不获取位置，无需账号，不上传任何统计数据。",
        "所有离开游戏的链接都需要先由家长解答一道算术题。",
    ], "在线阅读完整隐私政策"),
}


def privacy_policy(lang):
    d = 330
    title, paragraphs, link = POLICY[lang]
    # Paragraphs stacked from the top by their wrapped height (21 px text, 720 px wide).
    size, per_line, line = (24, 30, 32) if lang == "chinese" else (21, 70, 27)
    top, body = 200, []
    for i, p in enumerate(paragraphs):
        height = -(-len(p) // per_line) * line
        body.append(node(f"Paragraph{i}", (0, top - height / 2), [label(p, size, d + 3, SOFT, width=720, bold=False)]))
        top -= height + 12
    return node(f"privacy_{lang}", comps=[{
        "type": "PrivacyPolicy", "_CloseButton": {"ref": "Panel/Close"}, "_Mask": {"ref": "Mask"},
        "_UrlButton": {"ref": "Panel/Online"}, "_Url": ""}],
        children=[dim(d - 10), node("Panel", comps=[sprite("ui/panel", 820, 640, d), pop_in()], children=[
            node("Icon", (-300, 236), [sprite("ui/privacy_icon", 64, 71, d + 2)]),
            node("Title", (0, 236), [label(title, 44, d + 3)]),
            *body,
            button("Online", (0, -246), "ui/button_pill_orange", link, d + 4, w=460, h=92, size=28),
            node("Close", (372, 272), [sprite("ui/button_close", 90, 96, d + 6), collider(90, 96, d + 6)])])])


def privacy_view():
    d = 340
    text = ("欢迎使用《消防车救援》！我们非常重视您和孩子的隐私。本游戏不收集任何个人信息，"
            "只在本机保存游戏设置；获得您的同意后，才会下载我们其他游戏的介绍图片。"
            "请阅读《隐私政策》了解详情。点击“同意”即表示您已阅读并同意。")
    return node("PrivacyView", comps=[{
        "type": "PrivacyView", "_View": {"ref": "View"}, "_Agree": {"ref": "View/Panel/Agree"},
        "_Refuse": {"ref": "View/Panel/Refuse"}, "_Url": {"ref": "View/Panel/Policy"}, "m_url": ""}],
        children=[node("View", children=[dim(d - 10), node("Panel", comps=[sprite("ui/panel", 760, 520, d), pop_in()],
                                                         children=[
            node("Icon", (-270, 186), [sprite("ui/privacy_icon", 64, 71, d + 2)]),
            node("Title", (20, 186), [label("用户协议与隐私政策", 40, d + 3)]),
            node("Text", (0, 50), [label(text, 24, d + 3, SOFT, width=640, bold=False)]),
            node("Policy", (0, -70), [label("《隐私政策》", 28, d + 3, "#2F6FD5"), collider(220, 50, d + 3)]),
            button("Refuse", (-150, -170), "ui/button_pill_grey", "不同意", d + 4, w=240, h=92),
            button("Agree", (150, -170), "ui/button_pill_green", "同意", d + 4, w=240, h=92)])])])


# ---- contact ----
CONTACT = {
    "en": ("Contact us", "We would love to hear from you and your child! Write to us at:",
           "We answer every message within a few days."),
    "cn": ("联系我们", "欢迎您和孩子给我们写信！我们的邮箱：", "我们会在几天内回复每一封来信。"),
}


def contact_view(lang):
    d = 330
    title, intro, outro = CONTACT[lang]
    return node(f"contactus_{lang}", comps=[{
        "type": "PrivacyPolicy", "_CloseButton": {"ref": "Panel/Close"}, "_Mask": {"ref": "Mask"}}],
        children=[dim(d - 10), node("Panel", comps=[sprite("ui/panel_small", 600, 390, d), pop_in()], children=[
            node("Icon", (0, 128), [sprite("ui/mail_icon", 96, 70, d + 2)]),
            node("Title", (0, 62), [label(title, 42, d + 3)]),
            node("Intro", (0, 4), [label(intro, 24, d + 3, SOFT, width=500, bold=False)]),
            node("Address", (0, -56), [label("", 30, d + 3, "#2F6FD5")]),
            node("Outro", (0, -112), [label(outro, 22, d + 3, SOFT, width=500, bold=False)]),
            node("Close", (268, 162), [sprite("ui/button_close", 84, 90, d + 6), collider(84, 90, d + 6)])])])


# ---- the title's buttons: a row left of the exit button in the top-right corner ----
def top_button(name, component, x, icon, w, h, captions, extra, touch_on_center=False):
    """A round button in the title's top-right row: one version per language,
    each its own touch target; `Center` takes the press feedback."""
    d = 60
    own_touch = [] if touch_on_center else [collider(72, 74, d)]
    kids = [node(lang, active=False, comps=[sprite("ui/button_round", 72, 74, d), *own_touch],
                 children=[node("Icon", (0, 3), [sprite(icon, w, h, d + 1)]),
                           node("Caption", (0, -49), [label(text, 15, d + 3, WHITE, outline=True)])])
            for lang, text in captions.items()]
    center = [collider(72, 74, d)] if touch_on_center else []
    ok = node("OK", (x, -50), children=[node("Center", comps=center, children=kids)])
    refs = {"_OK": {"ref": "OK"}, "_Center": {"ref": "OK/Center"},
            "_Chinese": {"ref": "OK/Center/Chinese"}, "_English": {"ref": "OK/Center/English"}}
    refs.update(extra)
    # A row left of the title's exit button; on wide screens the component moves `OK`
    # 50 px further in, as the exit button moves.
    return node(name, comps=[{"type": "UIAnchor", "anchor": [1, 1], "offset": [-110, 0]}, {"type": component, **refs}],
                children=[ok])


def app_connet():
    d = 360
    texts = {"Chiese": ("正在连接…", "连接成功！"), "ChieseTr": ("正在連線…", "連線成功！"),
             "Japan": ("せつぞくちゅう…", "せつぞく できました！"), "English": ("Connecting…", "Connected!"),
             "Korean": ("연결 중…", "연결되었어요!")}
    kids, fields = [], {}
    for key, (busy, done) in texts.items():
        kids.append(node(key, children=[node("Conneting", comps=[label(busy, 28, d, WHITE, outline=True)],
                                             active=False),
                                        node("Successful", comps=[label(done, 28, d, WHITE, outline=True)],
                                             active=False)]))
        fields["_" + key] = {"_Conneting": {"ref": f"{key}/Conneting"},
                             "_ConnetSuccessful": {"ref": f"{key}/Successful"}}
    return node("AppConnet", comps=[{"type": "AppConnet", **fields}], children=kids)


def main():
    write("Prefabs/Support/CenterRate.prefab.json", center_rate())
    write("Prefabs/Support/Rate.prefab.json", rate_view())
    write("Prefabs/Support/AppleRateView.prefab.json", apple_rate_view())
    write("Prefabs/Support/PrivacyView.prefab.json", privacy_view())
    write("Prefabs/Support/AppConnet.prefab.json", app_connet())
    for lang in POLICY:
        write(f"Prefabs/privacy_{lang}.prefab.json", privacy_policy(lang))
    for lang in CONTACT:
        write(f"Prefabs/contactus_{lang}.prefab.json", contact_view(lang))
    write("Prefabs/Support/PrivacyButton.prefab.json",
          top_button("PrivacyButton", "PrivacyButton", -112, "ui/privacy_icon", 38, 42,
                     {"Chinese": "隐私", "English": "Privacy"}, {}))
    write("Prefabs/Support/ContactButton.prefab.json",
          top_button("ContactButton", "ContactUs", -32, "ui/mail_icon", 44, 33,
                     {"Chinese": "联系", "English": "Contact"}, {"_Button": {"ref": "OK/Center"}}, touch_on_center=True))


if __name__ == "__main__":
    main()
