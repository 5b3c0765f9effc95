"""The demo's generated mail: a few hundred messages over the system folders and a few
of the user's own, in Korean and English, plain and HTML, some with small attachments,
dated over the last months before a given time. The same seed gives the same mail.

generate(now) returns (folder, flags, timestamp, message bytes) tuples, oldest first.
"""

import base64
import random
from datetime import datetime, timedelta, timezone
from email.headerregistry import Address
from email.message import EmailMessage
from email.utils import format_datetime

import png_file

OWNER = Address("데모 사용자", addr_spec="demo@brindle.test")
KST = timezone(timedelta(hours=9))

PEOPLE = [
    ("김민준", "minjun.kim@example.com"),
    ("이서연", "seoyeon.lee@example.com"),
    ("박지호", "jiho.park@example.net"),
    ("최유나", "yuna.choi@example.org"),
    ("정하은", "haeun.jung@partner.test"),
    ("강도윤", "doyun.kang@partner.test"),
    ("윤서준", "seojun.yoon@example.com"),
    ("Daniel Park", "daniel.park@example.com"),
    ("Emily Carter", "emily.carter@northwind.test"),
    ("James Lee", "james.lee@contoso.test"),
    ("Sophie Martin", "sophie.martin@example.org"),
    ("Kenji Sato", "kenji.sato@example.net"),
]

# (subject, body) per folder theme, which take {n} (a number), {q} (the quarter), {month}
# and {month_en}.
INBOX_TOPICS = [
    ("{month}월 정기 회의 안건 공유드립니다", "다음 회의 안건을 정리해 보내드립니다.\n검토하시고 추가할 내용이 있으면 알려주세요."),
    ("견적서 요청드립니다 ({n}건)", "지난번 말씀드린 품목의 견적서를 부탁드립니다.\n수량은 첨부한 목록을 참고해 주세요."),
    ("출장 일정 확인 부탁드립니다", "다음 주 부산 출장 일정을 확인 부탁드립니다.\n기차표는 제가 예매하겠습니다."),
    ("신규 거래처 계약서 초안", "계약서 초안을 첨부합니다.\n수정할 부분은 메모로 남겨주세요."),
    ("사무실 이전 안내", "{month}월 말에 사무실을 이전합니다.\n새 주소는 추후 안내드리겠습니다."),
    ("[공지] 시스템 점검 안내", "이번 주 토요일 새벽 2시부터 4시까지 점검이 있습니다.\n이용에 참고 부탁드립니다."),
    ("세금계산서 발행 요청", "{month}월분 세금계산서 발행을 부탁드립니다.\n사업자 정보는 이전과 같습니다."),
    ("점심 같이 하실래요?", "내일 점심에 시간 괜찮으시면 같이 식사해요.\n회사 앞 새로 생긴 식당 어떠세요?"),
    ("Quarterly report draft", "Hi,\nPlease find the Q{q} report draft attached.\nComments are welcome by Friday."),
    ("Meeting notes from Tuesday", "Thanks everyone for joining.\nThe action items are listed below; owners are in brackets."),
    ("Invoice #{n}{n}07", "Hello,\nYour invoice is ready. The amount is due within 30 days.\nThank you for your business."),
    ("Shipping update for order {n}{n}42", "Your order has shipped and should arrive in 3-5 business days."),
    ("Welcome to the partner program", "We are glad to have you on board.\nHere is what to expect in the first weeks."),
    ("Re: product demo next week", "Tuesday at 3 pm works for us.\nI will send a calendar invite shortly."),
    ("Design review feedback", "The new layout looks great.\nA few small notes on spacing and colours are inline."),
    ("{month}월 매출 보고", "이번 달 매출 현황을 공유드립니다.\n전월 대비 {n}% 증가했습니다."),
]
SENT_TOPICS = [
    ("Re: 견적서 요청드립니다", "요청하신 견적서를 첨부합니다.\n확인 부탁드립니다."),
    ("회의록 송부드립니다", "오늘 회의 내용을 정리해 보내드립니다."),
    ("Re: Meeting notes from Tuesday", "Thanks, I will take the first two items."),
    ("자료 전달드립니다", "말씀하신 자료 보내드립니다. 감사합니다."),
    ("Follow-up on our call", "Thank you for your time today.\nAs discussed, here is a short summary."),
]
DRAFT_TOPICS = [
    ("{month}월 신제품 안내 (작성 중)", "안녕하세요, 데모 상사입니다.\n이번 달 새로 나온 제품을"),
    ("Proposal for the new project", "Dear team,\nI would like to propose"),
    ("휴가 신청서", "기간: \n사유: "),
]
JUNK_TOPICS = [
    ("축하합니다! 경품에 당첨되셨습니다", "지금 바로 링크를 눌러 경품을 받으세요."),
    ("You have won a free cruise", "Click here to claim your prize today only."),
    ("[광고] 최대 90% 할인", "오늘 하루만 진행되는 특별 할인 행사입니다."),
    ("Urgent: verify your account", "Your account will be closed unless you verify now."),
]
TRASH_TOPICS = [
    ("지난 행사 안내", "지난 행사 안내 메일입니다."),
    ("Old newsletter", "This is last season's newsletter."),
    ("취소된 회의", "회의가 취소되었습니다."),
]
PROJECT_TOPICS = [
    ("[프로젝트] {n}주차 진행 상황", "이번 주 진행 상황을 공유드립니다.\n- 화면 설계 완료\n- 서버 연동 진행 중"),
    ("[프로젝트] 일정 조정 요청", "테스트 기간을 일주일 늘리면 좋겠습니다."),
    ("Sprint {n} retrospective", "What went well, what did not, and what we will try next."),
    ("[프로젝트] 디자인 시안 검토", "시안 {n}번이 가장 반응이 좋았습니다."),
]
CLIENT_TOPICS = [
    ("[거래처] 발주서 송부", "{month}월 발주서를 첨부합니다.\n납기일 확인 부탁드립니다."),
    ("[거래처] 단가 인상 안내", "원자재 가격 상승으로 다음 달부터 단가가 조정됩니다."),
    ("Purchase order {n}{n}1", "Please confirm receipt of the attached purchase order."),
    ("[거래처] 미팅 일정", "다음 주 중 편하신 시간을 알려주세요."),
]
NEWS_TOPICS = [
    ("주간 업계 소식 {n}호", "이번 주 업계 주요 소식을 모았습니다."),
    ("Product updates for {month_en}", "New features, fixes and what is coming next."),
]

# (folder, count, topics, sent by the owner, share unread, share flagged, share with attachment)
PLAN = [
    ("INBOX", 190, INBOX_TOPICS, False, 0.22, 0.08, 0.2),
    ("Sent", 45, SENT_TOPICS, True, 0.0, 0.04, 0.25),
    ("Drafts", 6, DRAFT_TOPICS, True, 0.0, 0.0, 0.0),
    ("Junk", 14, JUNK_TOPICS, False, 0.6, 0.0, 0.0),
    ("Trash", 18, TRASH_TOPICS, False, 0.1, 0.0, 0.1),
    ("프로젝트", 36, PROJECT_TOPICS, False, 0.15, 0.15, 0.3),
    ("거래처", 28, CLIENT_TOPICS, False, 0.1, 0.1, 0.35),
    ("뉴스레터", 20, NEWS_TOPICS, False, 0.5, 0.0, 0.0),
]
USER_FOLDERS = ["프로젝트", "거래처", "뉴스레터"]
MONTHS_EN = ["January", "February", "March", "April", "May", "June", "July", "August",
             "September", "October", "November", "December"]


def png(width, height, rgb):
    """A solid-colour PNG."""
    return png_file.png_bytes(width, height, [bytes(rgb) * width] * height)


def pdf(title):
    """A one-page PDF with one line of ASCII text."""
    text = title.encode("ascii", "replace").replace(b"(", b"[").replace(b")", b"]")
    stream = b"BT /F1 20 Tf 72 720 Td (" + text + b") Tj ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        b" /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return out


def attachment(rng, index):
    kind = rng.choice(["pdf", "png", "txt", "csv"])
    if kind == "pdf":
        name = rng.choice(["견적서", "계약서", "report", "proposal"]) + f"_{index:03d}.pdf"
        return name, "application", "pdf", pdf(f"Demo document {index}")
    if kind == "png":
        name = rng.choice(["사진", "screenshot", "시안"]) + f"_{index:03d}.png"
        colour = rng.choice([(79, 124, 255), (255, 159, 67), (46, 204, 113), (155, 89, 182)])
        return name, "image", "png", png(48, 32, colour)
    if kind == "csv":
        rows = "\n".join(f"{name},{mail}" for name, mail in rng.sample(PEOPLE, 4))
        return f"목록_{index:03d}.csv", "text", "csv", ("이름,이메일\n" + rows + "\n").encode()
    return f"notes_{index:03d}.txt", "text", "plain", f"메모 {index}\n- 확인 필요\n".encode()


def html_of(text):
    escaped = text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    paragraphs = "".join(f"<p>{line}</p>" for line in escaped.split("\n") if line)
    return f"<html><body style=\"font-family:sans-serif\">{paragraphs}</body></html>"


def message(rng, index, folder, when, topics, from_owner, with_attachment):
    subject, body = rng.choice(topics)
    values = {"n": rng.randint(1, 12), "q": (when.month - 1) // 3 + 1, "month": when.month, "month_en": MONTHS_EN[when.month - 1]}
    subject, body = subject.format(**values), body.format(**values)
    # Mostly Korean senders for Korean subjects and English ones for English subjects.
    english = subject.isascii() == (rng.random() < 0.85)
    name, address = rng.choice([p for p in PEOPLE if p[0].isascii() == english])
    person = Address(name, addr_spec=address)
    if from_owner:
        greeting = f"Dear {name.split()[0]}," if english else f"{name}님,"
        body = f"{greeting}\n\n{body}\n\n데모 사용자 드림"
    else:
        body = f"{body}\n\n{'Best regards,' if english else '감사합니다.'}\n{name}"

    mail = EmailMessage()
    mail["From"] = OWNER if from_owner else person
    mail["To"] = person if from_owner else OWNER
    mail["Subject"] = subject
    mail["Date"] = format_datetime(when)
    mail["Message-ID"] = f"<demo-{index}@brindle.test>"
    mail.set_content(body)
    if rng.random() < 0.4:
        mail.add_alternative(html_of(body), subtype="html")
    if with_attachment:
        filename, main, sub, data = attachment(rng, index)
        mail.add_attachment(data, maintype=main, subtype=sub, filename=filename)
    return mail.as_bytes().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def generate(now, seed=20261231):
    rng = random.Random(seed)
    out = []
    index = 0
    for folder, count, topics, from_owner, unread, flagged, attached in PLAN:
        for _ in range(count):
            index += 1
            # Denser near today, as a real mailbox is.
            age = timedelta(minutes=int(rng.random() ** 1.6 * 150 * 24 * 60) + 20)
            when = (now - age).astimezone(KST).replace(microsecond=0)
            flags = []
            if from_owner or rng.random() >= unread:
                flags.append("\\Seen")
            if rng.random() < flagged:
                flags.append("\\Flagged")
            if folder == "Drafts":
                flags.append("\\Draft")
            data = message(rng, index, folder, when, topics, from_owner, rng.random() < attached)
            out.append((folder, flags, when.timestamp(), data))
    out.sort(key=lambda item: item[2])
    return out


def utf7_imap(name):
    """A mailbox name in IMAP's modified UTF-7."""
    out, pending = [], []

    def flush():
        if pending:
            raw = "".join(pending).encode("utf-16-be")
            out.append("&" + base64.b64encode(raw).decode().rstrip("=").replace("/", ",") + "-")
            pending.clear()

    for char in name:
        if 0x20 <= ord(char) <= 0x7E:
            flush()
            out.append("&-" if char == "&" else char)
        else:
            pending.append(char)
    flush()
    return "".join(out)


if __name__ == "__main__":
    for folder, flags, stamp, data in generate(datetime.now(timezone.utc))[:3]:
        print(folder, flags, datetime.fromtimestamp(stamp), len(data))
