// The send and receive runs against a real FTP server on 127.0.0.1, with a
// small fake phone that takes the archive it finds there and leaves its own.
#include "tests/sales/android/android_db_fixture.h"
#include "tests/support/local_ftp_server.h"

#include "sales/android/android_exchange.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace linhas_android;

// what a run shows, kept for the test
struct SaidaGravada : SaidaTrocaAndroid {
    QStringList enviar, receber, estados;
    void limparLogEnviar() override { enviar.clear(); }
    void logEnviar(const QString &l) override { enviar << l; }
    void limparLogReceber() override { receber.clear(); }
    void logReceber(const LinhaLogAndroid &l) override { receber << l.texto; }
    void status(const QString &t) override { estados << t; }
};

// the phone: reads its archive on the server, leaves its orders there
struct CelularFalso {
    const LocalFtpServer &servidor;
    QString pasta; // under the server's root
    // the entries of android{code}.zip, "" when it is not there
    QString entradasDoArquivo(int vendedor, QTemporaryDir &local) const
    {
        const QByteArray zip = servidor.conteudo(pasta + android::NomeAndroid(vendedor));
        if (zip.isEmpty())
            return QString();
        const QString caminho = local.filePath(android::NomeAndroid(vendedor));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(zip);
        f.close();
        return saida(QStringLiteral("unzip"), {QStringLiteral("-Z1"), caminho});
    }
    void deixarPedidos(int vendedor, const QStringList &linhas, const QString &nomeNoZip = QString()) const
    {
        const QString nome = nomeNoZip.isEmpty() ? android::NomePedido(vendedor) : nomeNoZip;
        servidor.servirEm(pasta + android::NomeMobile(vendedor),
                          zipCom({{nome, (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()}}));
    }
    bool temNoServidor(const QString &nome) const
    {
        return QFileInfo::exists(QDir(servidor.raiz()).filePath(pasta + nome));
    }
};

class AndroidRuns : public AndroidDbTest
{
protected:
    void prepararServidor(const LocalFtpServer &s, const QString &pastaFtp = QStringLiteral("vendas/"))
    {
        exec(QStringLiteral("UPDATE EMPRESA SET FTPIP = '127.0.0.1', FTPPORTA = %1, FTPUSUARIO = '%2', FTPPASTA = '%3', "
                            "FTPSENHA = '%4' WHERE EMPRESA = 1")
                 .arg(s.porta())
                 .arg(s.opcoes().usuario, pastaFtp, Deployment::current().seal(s.opcoes().senha)));
        troca.Carregar();
        troca.agora = [] { return QDateTime(vendas_android::kHoje, QTime(9, 30)); };
    }
    std::vector<VendedorAndroid> marcados(std::initializer_list<int> codigos)
    {
        std::vector<VendedorAndroid> r;
        for (const VendedorAndroid &v : troca.Vendedores())
            if (std::find(codigos.begin(), codigos.end(), v.vendedor) != codigos.end())
                r.push_back(v);
        return r;
    }
    static LocalFtpServer::Opcoes gravavel()
    {
        LocalFtpServer::Opcoes o;
        o.gravavel = true;
        return o;
    }
    QStringList pedidoDe(const QString &chave, const QString &total)
    {
        return {P(chave, QStringLiteral("15/12/2026"), 10, 1, 1, 1, total),
                I(chave, 102, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("10"))};
    }

    SaidaGravada saida;
    TrocaAndroid troca{dm.CONEXAO, 1, saida};
};

TEST_F(AndroidRuns, SendBuildsPacksAndUploadsEachMarkedSalespersonsArchive)
{
    LocalFtpServer servidor(gravavel());
    INICIAR_FTP(servidor);
    prepararServidor(servidor);
    CelularFalso celular{servidor, QStringLiteral("vendas/")};
    QTemporaryDir local;

    // nobody marked: the old files go, nothing is built or uploaded
    android::CriarPastaTrabalho();
    QFile velho(pasta() + QStringLiteral("android99.zip"));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    troca.EnviarDados({});
    EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("android99.zip")));
    EXPECT_EQ(QDir(servidor.raiz()).entryList({QStringLiteral("android*")}, QDir::Files, QDir::Name).size(), 0);
    EXPECT_EQ(saida.enviar.last(), QStringLiteral("Concluído..."));

    // two sends by hand: both build and upload every marked salesperson
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        troca.EnviarDados(marcados({12, 13}));
        EXPECT_EQ(saida.enviar,
                  (QStringList{QStringLiteral("Gerando database[SQLite] BRUNO"),
                               QStringLiteral("Gerando database[SQLite] CARLA"),
                               QStringLiteral("Gerando .ZIP Arquivo ") + pasta() + QStringLiteral("android12.zip"),
                               QStringLiteral("Gerando .ZIP Arquivo ") + pasta() + QStringLiteral("android13.zip"),
                               QStringLiteral("Conectando no Servidor FTP"), QStringLiteral("Conectado..."),
                               QStringLiteral("Enviando[FTP] Arquivo :android12.zip"),
                               QStringLiteral("Enviando[FTP] Arquivo :android13.zip"), QStringLiteral("Concluído...")}));
        const QString entradas = celular.entradasDoArquivo(12, local);
        if (!entradas.isEmpty()) {
            EXPECT_EQ(entradas, QStringLiteral("database12.db\n"));
        }
        EXPECT_TRUE(celular.temNoServidor(QStringLiteral("android13.zip")));
    }
    EXPECT_EQ(saida.estados.last(), QStringLiteral("Desconectado"));
    for (const char *f : {"venda12.db", "database12.db", "android12.zip", "venda13.db"})
        EXPECT_TRUE(QFileInfo::exists(pasta() + QString::fromLatin1(f))) << f;
    EXPECT_EQ(QFileInfo(pasta() + QStringLiteral("android12.zip")).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
              0);
    EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("database14.db")));
}

TEST_F(AndroidRuns, ReceiveImportsEachListedSalespersonsOrdersAndOnlyThen)
{
    LocalFtpServer servidor(gravavel());
    INICIAR_FTP(servidor);
    prepararServidor(servidor);
    CelularFalso celular{servidor, QStringLiteral("vendas/")};
    celular.deixarPedidos(12, pedidoDe(QStringLiteral("0001"), QStringLiteral("10")),
                          QStringLiteral("sdcard/vendas/pedido12.txt"));
    // not for anyone of the list, or not an archive of the exchange
    celular.deixarPedidos(14, pedidoDe(QStringLiteral("0001"), QStringLiteral("10")));
    servidor.servirEm(QStringLiteral("vendas/mobile123.zip"), "x");
    servidor.servirEm(QStringLiteral("vendas/xmobile12.zip"), "x");
    // leftovers of the last run go first
    android::CriarPastaTrabalho();
    QFile antigo(pasta() + QStringLiteral("pedido77.txt"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.close();

    troca.Receber();
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE VENDEDOR = 12 AND PEDIDO_VENDEDOR = 1")), 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE VENDEDOR = 14")), 0);
    EXPECT_FALSE(celular.temNoServidor(QStringLiteral("mobile12.zip")));
    for (const char *f : {"mobile14.zip", "mobile123.zip", "xmobile12.zip"})
        EXPECT_TRUE(celular.temNoServidor(QString::fromLatin1(f))) << f;
    EXPECT_FALSE(QFileInfo::exists(pasta() + QStringLiteral("pedido77.txt")));
    EXPECT_TRUE(QFileInfo::exists(pasta() + QStringLiteral("pedido12.txt")));
    EXPECT_TRUE(saida.enviar.contains(QStringLiteral("Download Arquivo[mobile12.zip]")));
    EXPECT_EQ(saida.receber.mid(0, 2),
              (QStringList{QStringLiteral("Concluído !"),
                           QStringLiteral("Descompactando Arquivo ") + pasta() + QStringLiteral("mobile12.zip")}));
    EXPECT_EQ(saida.receber.last(), QStringLiteral("1 Pedido(s)    Total R$:10,00"));
    EXPECT_EQ(saida.estados.last(), QStringLiteral("Desconectado"));

    // no phone archive on the server: nothing downloaded, no "Concluído !"
    for (const char *f : {"mobile14.zip", "mobile123.zip", "xmobile12.zip"})
        QFile::remove(QDir(servidor.raiz()).filePath(QStringLiteral("vendas/") + QString::fromLatin1(f)));
    servidor.servirEm(QStringLiteral("vendas/leiame.txt"), "x");
    saida.receber.clear();
    troca.Receber();
    EXPECT_TRUE(saida.receber.isEmpty());
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE PEDIDO_VENDEDOR > 0")), 1);
    // the timer's run says when it ran
    troca.Receber(true);
    EXPECT_EQ(saida.enviar.last(), QStringLiteral("Atualização 17/12/2026 09:30:00"));
}

TEST_F(AndroidRuns, AFailedImportKeepsTheArchiveOnTheServerAndTheFileUnderADatedName)
{
    LocalFtpServer servidor(gravavel());
    INICIAR_FTP(servidor);
    prepararServidor(servidor, QString()); // the login folder itself
    CelularFalso celular{servidor, QString()};
    celular.deixarPedidos(13, {P(QStringLiteral("0001"), QStringLiteral("99/99/2026"), 20, 1, 1, 1,
                                 QStringLiteral("10"))});
    celular.deixarPedidos(12, pedidoDe(QStringLiteral("0005"), QStringLiteral("10")));
    troca.Receber();
    // the other salesperson's file goes in all the same
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE VENDEDOR = 12 AND PEDIDO_VENDEDOR = 5")), 1);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE VENDEDOR = 13 AND PEDIDO_VENDEDOR > 0")), 0);
    EXPECT_TRUE(celular.temNoServidor(QStringLiteral("mobile13.zip")));
    EXPECT_FALSE(celular.temNoServidor(QStringLiteral("mobile12.zip")));
    const QString guardado = pasta() + QStringLiteral("falha_pedido13_20261217_093000.txt");
    EXPECT_EQ(troca.ArquivosComFalha(), QStringList{guardado});
    EXPECT_TRUE(QFileInfo::exists(guardado));
    EXPECT_TRUE(std::any_of(saida.receber.begin(), saida.receber.end(), [](const QString &l) {
        return l.startsWith(QStringLiteral("Falha na importação de pedido13.txt: Linha 1: Data de emissão inválida"));
    }));
    EXPECT_EQ(Dialogs::shownTexts().last(),
              QStringLiteral("A importação de 1 arquivo(s) de pedidos falhou; veja o log de recebimento."));
    // the next run tries again and keeps what it kept
    troca.agora = [] { return QDateTime(vendas_android::kHoje, QTime(10, 30)); };
    troca.Receber(true);
    EXPECT_TRUE(QFileInfo::exists(guardado));
    EXPECT_TRUE(QFileInfo::exists(pasta() + QStringLiteral("falha_pedido13_20261217_103000.txt")));
    EXPECT_TRUE(celular.temNoServidor(QStringLiteral("mobile13.zip")));
}

TEST_F(AndroidRuns, ALoginAnswered450FailsOnceWithTheStatusSaid)
{
    LocalFtpServer::Opcoes o;
    o.ocupado = true;
    LocalFtpServer servidor(o);
    INICIAR_FTP(servidor);
    prepararServidor(servidor);
    troca.EnviarDados({});
    EXPECT_EQ(servidor.logins(), 1); // no second attempt
    EXPECT_EQ(saida.estados.mid(0, 2), (QStringList{QStringLiteral("Autenticando...[1]"), QStringLiteral("Falha !!!")}));
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Não foi possivel conectar no servidor FTP !"));
    // the password never reaches a log
    for (const QString &l : saida.enviar)
        EXPECT_FALSE(l.contains(o.senha)) << l.toStdString();
    // the receive run ends quietly
    const int caixas = int(Dialogs::shown().size());
    troca.Receber();
    EXPECT_EQ(int(Dialogs::shown().size()), caixas);
    EXPECT_EQ(saida.estados.last(), QStringLiteral("Desconectado"));
}
