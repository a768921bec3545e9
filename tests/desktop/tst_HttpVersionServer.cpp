#include "platform/desktop/HttpVersionServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Made for "localhost" and for these tests alone.
constexpr char Key[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgXBKjgrvj8xPK10z4
DpxPy9GjjdNQxfOngAUyTubgROahRANCAATFZ28pRngKhmRtHi5MPpUAZZPd/ff6
+eIb5UZ+XwVnGd9MqymPsqTY77seWk2ysarlw9ddhQmDDXV/lthBno35
-----END PRIVATE KEY-----)";
constexpr char Certificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBmzCCAUGgAwIBAgIUW16eaWD3DOYFRI4hVBqO/1N6QGwwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTEyMTExMjQwNVoYDzIxMjYxMDI4
MTEyNDA1WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATFZ28pRngKhmRtHi5MPpUAZZPd/ff6+eIb5UZ+XwVnGd9MqymPsqTY
77seWk2ysarlw9ddhQmDDXV/lthBno35o28wbTAdBgNVHQ4EFgQUsYIh/NanFZMh
K79CJ/GWuYUo5kIwHwYDVR0jBBgwFoAUsYIh/NanFZMhK79CJ/GWuYUo5kIwDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8AAAEwCgYIKoZI
zj0EAwIDSAAwRQIgHniu6EfT5Pc+SimAaapXhPo/XFLSnACqec1EVSYXym4CIQD3
bs5ha9OBeX6aHubLA6SRgtnniu9H7GgCjc6JkGQwwQ==
-----END CERTIFICATE-----)";

// Answers every request with these bytes, and nothing else.
struct Server : QSslServer {
    explicit Server(const QByteArray &answer)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPrivateKey(QSslKey(Key, QSsl::Ec));
        configuration.setLocalCertificate(QSslCertificate(Certificate));
        setSslConfiguration(configuration);
        connect(this, &QSslServer::pendingConnectionAvailable, this, [this, answer] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, answer] {
                ++requests;
                socket->write(answer);
            });
        });
        listen(QHostAddress::LocalHost);
    }
    int requests = 0;
};

} // namespace

class tst_HttpVersionServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void otherAddressesMakeNoConnection();
};

void tst_HttpVersionServer::answers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<std::optional<QByteArray>>("received");
    QTest::addColumn<bool>("trusted");
    const auto row = [](const char *name, const QByteArray &answer,
                        const std::optional<QByteArray> &received = {}, bool trusted = true) {
        QTest::newRow(name) << answer << received << trusted;
    };
    const QByteArray ok("HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Length: ");
    row("a version", ok + "4\r\n\r\n1.2\n", "1.2\n");
    row("nothing", ok + "0\r\n\r\n", "");
    row("not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\n1.2");
    row("silence", {});
    row("half an answer", ok + "100\r\n\r\n1.");
    row("rubbish", QByteArray("\0\xFF\x7F no HTTP at all\r\n\r\n", 23));
    row("megabytes", ok + "8000000\r\n\r\n" + QByteArray(8'000'000, '1'));
    row("to an address without encryption",
        "HTTP/1.1 302 Found\r\nLocation: http://localhost:1/\r\nContent-Length: 0\r\n\r\n");
    row("a stranger's certificate", ok + "4\r\n\r\n1.2\n", {}, false);
}

void tst_HttpVersionServer::answers()
{
    QFETCH(const QByteArray, answer);
    QFETCH(const bool, trusted);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromData(trusted ? Certificate : ""));
    QSslConfiguration::setDefaultConfiguration(configuration);
    const Server server(answer);
    HttpVersionServer fetching(500ms);
    QList<std::optional<QByteArray>> received;
    const QString address = u"https://localhost:%1/version"_s.arg(server.serverPort());
    QVERIFY(fetching.fetch(address, [&](const auto &text) { received += text; }));
    QVERIFY(received.isEmpty()); // the window goes on meanwhile
    QTRY_COMPARE(received.size(), 1);
    QTEST(received.first(), "received");
    QCOMPARE(server.requests > 0, trusted);
}

void tst_HttpVersionServer::otherAddressesMakeNoConnection()
{
    HttpVersionServer fetching;
    for (const QString &address :
         { u""_s, u"http://localhost/"_s, u"file:///etc/hostname"_s, u"://"_s })
        QVERIFY(!fetching.fetch(address, [](const auto &) { QFAIL("called"); }));
}

QTEST_GUILESS_MAIN(tst_HttpVersionServer)
#include "tst_HttpVersionServer.moc"
