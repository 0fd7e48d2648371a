#include "error_handler.h"

#include "main_data_module.h"
#include "working_context.h"

#include "core/data/dberror.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QString g_logPath;

TTrataErro::Traducao banco(const DbError &e)
{
    using O = TTrataErro::Onde;
    const QString &msg = e.message();
    const QString up = msg.toUpper();
    if (msg.contains(QLatin1String("Field value required.")) ||
        (e.kind() == DbError::Kind::NotNull && msg.contains(QLatin1String("*** null ***")))) {
        QString campo = TTrataErro::ExtrairCampo(msg);
        if (campo.isEmpty()) {
            // the engine names the column as "TABLE"."COLUMN"
            static const QRegularExpression col(QStringLiteral("column \"[^\"]*\"\\.\"([^\"]+)\""));
            auto m = col.match(msg);
            if (m.hasMatch())
                campo = m.captured(1);
        }
        if (campo.isEmpty())
            return {QStringLiteral("EXISTEM CAMPOS OBRIGATÓRIOS À SEREM PREENCHIDOS"), O::CaixaAviso};
        return {QStringLiteral("PREENCHA O CAMPO ") + campo, O::CaixaAviso};
    }
    if (up.contains(QLatin1String("MUST HAVE A VALUE")))
        return {QStringLiteral("ATENÇÃO: O CAMPO ") + TTrataErro::ExtrairCampo(msg) + QStringLiteral(" DEVERÁ SER INFORMADO !"),
                O::CaixaAviso};
    if (e.kind() == DbError::Kind::LockConflict)
        return {TTrataErro::textoRegistroEmUso(), O::CaixaAviso};
    if (up.contains(QLatin1String("VIOLATION OF PRIMARY OR UNIQUE KEY")))
        return {QStringLiteral("ATENÇÃO: VIOLAÇÃO DE CHAVE PRIMARIA !!! ") + TTrataErro::ExtrairTabela(msg), O::JanelaErro};
    if (up.contains(QLatin1String("VIOLATION OF FOREIGN KEY")))
        return {QStringLiteral("ATENÇÃO: VIOLAÇÃO DE CHAVE ESTRANGEIRA !!! ") + TTrataErro::ExtrairTabela(msg), O::JanelaErro};
    if (up.contains(QLatin1String("CLOSED DATASET")))
        return {QStringLiteral("NAO PODE EXECUTAR A OPERAÇÃO COM O BANCO DE DADOS FECHADO !"), O::JanelaErro};
    if (up.contains(QLatin1String("UNAVAILABLE DATABASE")))
        return {QStringLiteral("O GERENCIADOR SQL NÃO SENDO EXECUTADO !!!") + QString(38, QLatin1Char(' ')) +
                    QStringLiteral("FIREBIRD SERVER DEVE SER INSTALADO !!!"),
                O::JanelaErro};
    if (up.contains(QLatin1String("UNABLE TO COMPLETE NETWORK")) || e.isConnectionLost())
        return {TTrataErro::textoConexaoPerdida(), O::ConexaoPerdida};
    return {msg, O::CaixaAviso};
}

} // namespace

TTrataErro *ObjTrataErro = nullptr;

namespace {
// the handler exists from this module's initialisation to its finalisation
struct Instalacao {
    TTrataErro handler;
    Instalacao()
    {
        ObjTrataErro = &handler;
        // what the data modules have to tell the user comes here
        InstalarAvisoDados([](const DbError &e) {
            if (ObjTrataErro)
                ObjTrataErro->TratarExcecao(nullptr, std::make_exception_ptr(e));
        });
    }
    ~Instalacao()
    {
        InstalarAvisoDados(nullptr);
        ObjTrataErro = nullptr;
    }
} g_instalacao;
} // namespace

TTrataErro::TTrataErro()
{
    Application::setExceptionHandler([this](QObject *sender, std::exception_ptr e) { TratarExcecao(sender, e); });
}

TTrataErro::~TTrataErro() { Application::setExceptionHandler(nullptr); }

QString TTrataErro::textoRegistroEmUso()
{
    return QStringLiteral("Registro em uso por outro usuário. Aguarde alguns instantes e tente novamente.");
}

QString TTrataErro::textoConexaoPerdida()
{
    return QStringLiteral("Atenção: Banco sem conexão !!!\r\r"
                          "1. Verifique se a rede esta funcionando\r"
                          "2. Verifique no painel de controle do servidor se o firebird esta parado\r"
                          "3. Verifique se o firewall do servidor esta bloqueando o firebird server\r"
                          "4. Verifique se o endereço de rede do servidor informado no SERVER.CFG esta correto");
}

TTrataErro::Traducao TTrataErro::Traduzir(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const DbError &err) {
        return banco(err);
    } catch (const ConvertError &err) {
        if (err.message().toUpper().contains(QLatin1String("IS NOT A VALID DATE")))
            return {QStringLiteral("ATENÇÃO: DATA INVALIDA"), Onde::CaixaAviso};
        return {QStringLiteral("INFORMACAO INVALIDA !!!"), Onde::JanelaErro};
    } catch (const std::exception &err) {
        const QString msg = QString::fromUtf8(err.what());
        if (msg.toUpper().contains(QLatin1String("INVALID VARIANT TYPE CONVERSION")))
            return {QStringLiteral("TIPO DE DADO INVALIDO PARA CONVERSÃO !!!"), Onde::JanelaErro};
        return {msg.toUpper(), Onde::JanelaErro};
    } catch (...) {
        return {QStringLiteral("ERRO INESPERADO"), Onde::JanelaErro};
    }
}

void TTrataErro::TratarExcecao(QObject *, std::exception_ptr e) { exibir(Traduzir(e)); }

void TTrataErro::exibir(const Traducao &t)
{
    switch (t.onde) {
    case Onde::CaixaAviso:
        Dialogs::Warning(t.texto);
        break;
    case Onde::JanelaErro:
        TratarMensagem(t.texto);
        break;
    case Onde::ConexaoPerdida:
        Dialogs::Information(t.texto);
        QCoreApplication::exit(1);
        break;
    }
}

void TTrataErro::TratarMensagem(const QString &texto)
{
    MostrarErro(texto);
    GravarLog(texto);
}

void TTrataErro::MostrarErro(const QString &texto)
{
    if (Dialogs::scripted()) { // tests read it back with the other boxes
        Dialogs::Error(texto, QStringLiteral("Tratamento de erros"));
        return;
    }
    TFormErro f;
    f.Memo1->appendPlainText(Dialogs::lineBreaks(texto));
    f.exec();
}

QString TTrataErro::caminhoLog()
{
    if (!g_logPath.isEmpty())
        return g_logPath;
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return exe.dir().filePath(exe.completeBaseName() + QStringLiteral(".LOG"));
}

void TTrataErro::setCaminhoLog(const QString &path) { g_logPath = path; }

bool TTrataErro::GravarLog(const QString &texto)
{
    QFile f(caminhoLog());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        std::fprintf(stderr, "Não foi possível gravar o log %s\n", qPrintable(caminhoLog()));
        return false;
    }
    const QString quando = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")).rightJustified(16);
    QString entrada = quando + QStringLiteral("  - ") + QStringLiteral(" ESTACAO:") + NomeTerminal +
                      QStringLiteral("  USUARIO : ") + UsuarioAtual + QStringLiteral("\r\n");
    entrada += QStringLiteral("ERRO:") + texto + QStringLiteral("\r\n");
    entrada += QString(96, QLatin1Char('-')) + QStringLiteral("\r\n");
    entrada += QString(96, QLatin1Char(' ')) + QStringLiteral("\r\n");
    const QByteArray bytes = entrada.toUtf8();
    return f.write(bytes) == bytes.size();
}

QString TTrataErro::ExtrairCampo(const QString &mensagem)
{
    const QString up = mensagem.toUpper();
    const int field = int(up.indexOf(QLatin1String("FIELD")));
    const int must = int(up.indexOf(QLatin1String("MUST")));
    if (must < 0)
        return {};
    const int from = field < 0 ? 0 : field + 5;
    if (must < from)
        return {};
    return mensagem.mid(from, must - from);
}

QString TTrataErro::ExtrairTabela(const QString &mensagem)
{
    // the engine adds lines after the one naming the table ("Problematic key
    // value is ..."); the table's line is the message meant here
    const QString up = mensagem.toUpper();
    const int table = int(up.indexOf(QLatin1String("TABLE")));
    if (table < 0)
        return QStringLiteral("TABELA ");
    int end = int(mensagem.indexOf(QLatin1Char('\n'), table));
    if (end < 0)
        end = int(mensagem.size());
    const int from = table + 6;
    const int len = end - 1 - from;
    return QStringLiteral("TABELA ") + (len > 0 ? mensagem.mid(from, len) : QString());
}

TFormErro::TFormErro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormErro"));
    setWindowTitle(QStringLiteral("Tratamento de erros"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lblAlerta = new QLabel(QStringLiteral("Mensagem"), this);
    lblAlerta->setObjectName(QStringLiteral("lblAlerta"));
    lblAlerta->setAlignment(Qt::AlignCenter);
    lblAlerta->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 4px;"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    SB_STATUS = new QStatusBar(this);
    SB_STATUS->setObjectName(QStringLiteral("SB_STATUS"));
    SB_STATUS->setSizeGripEnabled(false);
    lay->addWidget(lblAlerta);
    lay->addWidget(Memo1, 1);
    lay->addWidget(SB_STATUS);
    setFixedSize(480, 220);
}
