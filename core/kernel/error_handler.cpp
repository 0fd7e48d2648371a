/*
 * Turns an exception that reaches the application's handler into a Portuguese text and a place to
 * show it, then shows it there. A global object installs the handler during static initialisation,
 * and TratarExcecao is reached both from the Application hook and from the notice hook of the data
 * modules. Traduzir sorts the exception by type, banco sorts database errors by message, kind and
 * code, and exibir acts on the place they chose. A failed first opening of the database takes its
 * own path through TratarFalhaAbertura, which derives a likely cause from the address and the
 * engine's codes.
 */
#include "error_handler.h"

#include "main_data_module.h"
#include "startup.h"
#include "working_context.h"

#include "core/config/deployment.h"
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

#include <ibase.h>

#include <cstdio>

namespace {

// Empty means that caminhoLog works the path out from the installation settings.
QString g_logPath;

// A value the engine could not put into its column (what the datasets do
// not catch first: a statement's own values, a trigger's arithmetic), told
// by its status codes; empty for any other error.
QString foraDoCampo(const DbError &e)
{
    // The order of the tests matters: Firebird sends isc_arith_except together with the more
    // precise code of a truncation or a division by zero, so the general numeric test comes last.
    // Moved up, it would answer for those errors too.
    const QList<long> &c = e.gdsCodes();
    if (c.contains(isc_string_truncation)) {
        // From "expected length 10, actual 14" the two captures give "no máximo 10 caracteres,
        // foram informados 14".
        static const QRegularExpression tamanhos(QStringLiteral("expected length (\\d+), actual (\\d+)"));
        const QRegularExpressionMatch m = tamanhos.match(e.message());
        if (m.hasMatch())
            return QStringLiteral("Atenção: Um texto informado é maior do que o campo que o recebe "
                                  "(no máximo %1 caracteres, foram informados %2) !")
                .arg(m.captured(1), m.captured(2));
        // Reached when the code is there but the message carries no lengths.
        return QStringLiteral("Atenção: Um texto informado é maior do que o campo que o recebe !");
    }
    if (c.contains(isc_date_range_exceeded) || c.contains(isc_datetime_range_exceeded))
        return QStringLiteral("Atenção: Uma data informada está fora do intervalo aceito (01/01/0001 a 31/12/9999) !");
    if (c.contains(isc_exception_integer_divide_by_zero) || c.contains(isc_exception_float_divide_by_zero))
        return QStringLiteral("Atenção: Um cálculo com os valores informados resultou em divisão por zero !");
    if (c.contains(isc_numeric_out_of_range) || c.contains(isc_arith_except) ||
        c.contains(isc_exception_integer_overflow) || c.contains(isc_exception_float_overflow))
        return QStringLiteral("Atenção: Um valor informado está fora do limite do campo que o recebe "
                              "(estouro numérico) ! Verifique os valores digitados.");
    // An empty text tells banco to go on to its last resort, the engine's own message.
    return {};
}

// The first matching test wins, so a new one must be placed with the later ones in mind. Most
// tests read the upper-case copy of the message; the first block compares the engine's wording
// exactly as it is written.
TTrataErro::Traducao banco(const DbError &e)
{
    using O = TTrataErro::Onde;
    const QString &msg = e.message();
    const QString up = msg.toUpper();
    if (msg.contains(QLatin1String("Field value required.")) ||
        (e.kind() == DbError::Kind::NotNull && msg.contains(QLatin1String("*** null ***")))) {
        // ExtrairCampo needs the word MUST in the message. Without it the quoted column is tried:
        // column "CLIENTE"."NOME" gives NOME. If neither finds a name, the general text about
        // required fields is used.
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
    // Key violations go to the error window and therefore into the log, unlike the warnings above.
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
    // This place makes exibir end the program, so widening the test would close the application on
    // errors that the user could have corrected.
    if (up.contains(QLatin1String("UNABLE TO COMPLETE NETWORK")) || e.isConnectionLost())
        return {TTrataErro::textoConexaoPerdida(), O::ConexaoPerdida};
    if (const QString t = foraDoCampo(e); !t.isEmpty())
        return {t, O::CaixaAviso};
    // An unrecognised database error keeps the engine's words and goes to a warning box, which
    // exibir does not log.
    return {msg, O::CaixaAviso};
}

} // namespace

// Null is a constant initialiser, set before the constructor of g_instalacao runs, so this line
// cannot undo the assignment made there. Code that may run outside that object's life has to test
// the pointer first.
TTrataErro *ObjTrataErro = nullptr;

namespace {
// the handler exists from this module's initialisation to its finalisation
struct Instalacao {
    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so the pointer is set to a finished handler and cleared while the handler still exists.
    TTrataErro handler;
    Instalacao()
    {
        // Set before the notice hook is installed, so that a notice finds the handler in place.
        // The lambda captures nothing and goes through the global pointer, with a null sender.
        ObjTrataErro = &handler;
        // what the data modules have to tell the user comes here
        InstalarAvisoDados([](const DbError &e) {
            if (ObjTrataErro)
                ObjTrataErro->TratarExcecao(nullptr, std::make_exception_ptr(e));
        });
    }
    ~Instalacao()
    {
        // The hook goes first and the pointer second, the reverse of the constructor.
        InstalarAvisoDados(nullptr);
        ObjTrataErro = nullptr;
    }
} g_instalacao;
} // namespace

TTrataErro::TTrataErro()
{
    // The lambda holds `this`, so the object must outlive the hook; the destructor takes the hook
    // away for that reason.
    Application::setExceptionHandler([this](QObject *sender, std::exception_ptr e) { TratarExcecao(sender, e); });
}

TTrataErro::~TTrataErro() { Application::setExceptionHandler(nullptr); }

QString TTrataErro::textoRegistroEmUso()
{
    return QStringLiteral("Registro em uso por outro usuário. Aguarde alguns instantes e tente novamente.");
}

namespace {

// what to check when the server cannot be reached
const QStringList &verificacoesRede()
{
    static const QStringList v = {
        QStringLiteral("Verifique se a rede esta funcionando"),
        QStringLiteral("Verifique no painel de controle do servidor se o firebird esta parado"),
        QStringLiteral("Verifique se o firewall do servidor esta bloqueando o firebird server"),
        QStringLiteral("Verifique se o endereço de rede do servidor informado no SERVER.CFG esta correto")};
    return v;
}

// "1. ...\r2. ..."
QString numeradas(const QStringList &itens)
{
    // Numbering starts at 1 and the items are parted by "\r" with none after the last; an empty
    // list gives an empty text.
    QStringList l;
    for (int i = 0; i < itens.size(); ++i)
        l << QString::number(i + 1) + QStringLiteral(". ") + itens[i];
    return l.join(QLatin1Char('\r'));
}

// ENDERECO: a file of this computer ("/dados/ERP.FDB", "C:\\DADOS\\ERP.FDB")
// or a server's file ("servidor:/dados/ERP.FDB", "servidor/3051:/dados/ERP.FDB")
struct Endereco {
    QString servidor; // empty: a local file
    QString arquivo;
};

// Splits at the first ":" alone, so "servidor:C:\DADOS\ERP.FDB" gives the server "servidor" and
// the file "C:\DADOS\ERP.FDB". In "C:\DADOS\ERP.FDB" the colon is at position 1 and the whole text
// stays a local file. A port remains part of the server: "servidor/3051".
Endereco separar(const QString &endereco)
{
    const QString e = endereco.trimmed();
    const int doisPontos = int(e.indexOf(QLatin1Char(':')));
    // one letter before ":" is a drive, not a server
    if (doisPontos > 1 && !e.startsWith(QLatin1Char('/')) && !e.startsWith(QLatin1Char('\\')))
        return {e.left(doisPontos), e.mid(doisPontos + 1)};
    return {QString(), e};
}

// `texto` continues the sentence "Causa provável: " and so starts in lower case; `verificar`
// becomes the numbered list below it.
struct Causa {
    QString texto;
    QStringList verificar;
};

// Goes from the causes that the codes name exactly to the vaguer ones, and the first match
// answers. `usuario` appears only in the text about a refused sign-in.
Causa causaDaFalha(const DbError &e, const Endereco &onde, const QString &usuario)
{
    const QList<long> &c = e.gdsCodes();
    const bool local = onde.servidor.isEmpty();
    // Describes a path on this computer, so it is consulted only together with `local`; for a
    // server's file the same path would mean nothing here.
    const QFileInfo arquivo(onde.arquivo);
    const QString configurar = QStringLiteral("Verifique se o caminho informado em ENDERECO no SERVER.CFG está correto");
    // Also true for an address such as "servidor:", which names a server but no file.
    if (onde.arquivo.isEmpty())
        return {QStringLiteral("o SERVER.CFG da pasta do sistema não informa onde está o banco de dados."),
                {QStringLiteral("Informe em ENDERECO (seção SERVER do SERVER.CFG) o arquivo do banco ou "
                                "servidor:/caminho/ERP.FDB")}};
    if (e.kind() == DbError::Kind::Login || c.contains(isc_login))
        return {QStringLiteral("o servidor recusou o usuário ou a senha do banco de dados (usuário %1).").arg(usuario),
                {QStringLiteral("Verifique USUARIO e SENHA no SERVER.CFG"),
                 QStringLiteral("Sem SENHA no SERVER.CFG vale a senha padrão da instalação (INSTALACAO.CFG)"),
                 QStringLiteral("Verifique se o usuário está cadastrado no servidor Firebird")}};
    if (c.contains(isc_network_error))
        return {QStringLiteral("o servidor do banco de dados não respondeu."), verificacoesRede()};
    // the embedded engine opens a file only when no other engine has it
    if (c.contains(isc_already_opened) || e.message().contains(QLatin1String("\"lock\" operation")))
        return {QStringLiteral("o banco de dados está aberto por outro programa (outra cópia do sistema ou um "
                               "utilitário do banco), que o usa com exclusividade."),
                {QStringLiteral("Feche a outra cópia do sistema aberta neste computador"),
                 QStringLiteral("Feche os utilitários do banco (isql, gbak) que estejam com o arquivo aberto"),
                 QStringLiteral("Para vários computadores no mesmo banco, use o servidor Firebird "
                                "(ENDERECO=servidor:/caminho/ERP.FDB)")}};
    // Built ahead of its tests because two branches return it: a missing privilege, and a local
    // file that exists but cannot be opened.
    const Causa semPermissao = {
        QStringLiteral("sem permissão de gravação no arquivo do banco de dados ou na pasta dele."),
        {local ? QStringLiteral("Verifique as permissões da pasta e do arquivo para o usuário que executa o sistema")
               : QStringLiteral("Verifique no servidor as permissões da pasta e do arquivo para o usuário do Firebird"),
         QStringLiteral("Verifique se o arquivo não está marcado como somente leitura"),
         QStringLiteral("Verifique se a pasta não fica num disco ou compartilhamento somente leitura")}};
    if (c.contains(isc_no_priv))
        return semPermissao;
    if (c.contains(isc_bad_db_format))
        return {QStringLiteral("o arquivo não é um banco de dados do Firebird (ou é de uma versão que o Firebird "
                               "instalado não abre)."),
                {QStringLiteral("Verifique se ENDERECO no SERVER.CFG aponta para o arquivo do banco do sistema (.FDB)"),
                 QStringLiteral("Se o arquivo é o do banco, restaure-o da última cópia de segurança")}};
    // Has to precede the open error below: QFileInfo::exists is true for a folder as well, which
    // would then be reported as a lack of permission.
    if (local && arquivo.isDir())
        return {QStringLiteral("o endereço é o de uma pasta, não o do arquivo do banco de dados."),
                {QStringLiteral("Informe em ENDERECO no SERVER.CFG o caminho completo do arquivo (por exemplo "
                                ".../ERP.FDB)")}};
    // Tested before isc_io_error, which Firebird sends along with the open error; in the other
    // order a file that was not found would be reported as damaged.
    if (c.contains(isc_io_open_err)) {
        if (local && arquivo.exists())
            return semPermissao;
        if (local)
            return {QStringLiteral("o arquivo do banco de dados não foi encontrado."),
                    {configurar, QStringLiteral("Verifique se o arquivo não foi movido, renomeado ou apagado"),
                     QStringLiteral("Se o arquivo fica em outro computador, verifique se a pasta compartilhada está "
                                    "acessível")}};
        // The server's disk cannot be looked at from here, so existing and missing files are not
        // told apart and the advice is to check the path there.
        return {QStringLiteral("o servidor não encontrou o arquivo do banco de dados."),
                {QStringLiteral("Verifique se o caminho depois de \"%1:\" em ENDERECO no SERVER.CFG é o do arquivo "
                                "no servidor").arg(onde.servidor),
                 QStringLiteral("Verifique no servidor se o arquivo não foi movido, renomeado ou apagado")}};
    }
    if (c.contains(isc_io_error) || c.contains(isc_db_corrupt) || c.contains(isc_bug_check))
        return {QStringLiteral("o arquivo do banco de dados está incompleto ou danificado (cópia interrompida, "
                               "disco cheio ou falha do disco)."),
                {QStringLiteral("Verifique se há espaço livre no disco"),
                 QStringLiteral("Não use este arquivo: restaure o banco da última cópia de segurança"),
                 QStringLiteral("Se o arquivo foi copiado de outro computador, copie-o de novo com o sistema fechado")}};
    // The cause is unknown, so the engine's message is put into the text itself for the user to
    // pass on.
    return {QStringLiteral("não identificada. Mensagem do banco de dados:\r") + e.message(),
            {configurar, QStringLiteral("Informe o suporte com a mensagem acima, que também foi gravada no log de erros")}};
}

} // namespace

QString TTrataErro::textoConexaoPerdida()
{
    return QStringLiteral("Atenção: Banco sem conexão !!!\r\r") + numeradas(verificacoesRede());
}

QString TTrataErro::textoFalhaAbertura(const DbError &e, const QString &endereco, const QString &usuario)
{
    // The same split serves the "what was tried" lines and the diagnosis, so both speak of the
    // same server and file.
    const Endereco onde = separar(endereco);
    QString tentado;
    if (onde.arquivo.isEmpty())
        tentado = QStringLiteral("Endereço: (não informado)");
    else if (onde.servidor.isEmpty())
        tentado = QStringLiteral("Arquivo: ") + onde.arquivo;
    else
        tentado = QStringLiteral("Servidor: ") + onde.servidor + QStringLiteral("\rArquivo no servidor: ") + onde.arquivo;
    const Causa causa = causaDaFalha(e, onde, usuario);
    return QStringLiteral("Atenção: Não foi possível abrir o banco de dados !!!\r\r") + tentado +
           QStringLiteral("\r\rCausa provável: ") + causa.texto + QStringLiteral("\r\r") + numeradas(causa.verificar);
}

void TTrataErro::TratarFalhaAbertura(const DbError &e, const QString &endereco, const QString &usuario)
{
    // One text serves the dialog and the log. The log entry is written after the dialog call
    // returns and adds the engine's message, which the dialog shows only when the cause is not
    // identified.
    const QString texto = textoFalhaAbertura(e, endereco, usuario);
    Dialogs::Error(texto);
    // the log keeps the engine's words for whoever looks into it
    QString registro = Dialogs::lineBreaks(texto + QStringLiteral("\r\rMensagem do banco de dados:\r") + e.message());
    // The breaks are "\n" by now and become "\r\n", the line ending that GravarLog uses for the
    // rest of the entry.
    GravarLog(registro.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

TTrataErro::Traducao TTrataErro::Traduzir(std::exception_ptr e)
{
    // Rethrowing is how an exception_ptr is sorted by type. The pointer must not be null, since
    // std::rethrow_exception requires a real exception. The specific types are caught before
    // std::exception because the first handler that fits is taken.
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
        // The text is shown in upper case, but unlike the fixed texts it comes from the exception
        // itself, read as UTF-8.
        return {msg.toUpper(), Onde::JanelaErro};
    } catch (...) {
        return {QStringLiteral("ERRO INESPERADO"), Onde::JanelaErro};
    }
}

// The sender is ignored: the same exception gives the same text whichever object raised it.
void TTrataErro::TratarExcecao(QObject *, std::exception_ptr e) { exibir(Traduzir(e)); }

void TTrataErro::exibir(const Traducao &t)
{
    // Of the three places, JanelaErro alone leads to the log, through TratarMensagem.
    switch (t.onde) {
    case Onde::CaixaAviso:
        Dialogs::Warning(t.texto);
        break;
    case Onde::JanelaErro:
        TratarMensagem(t.texto);
        break;
    case Onde::ConexaoPerdida:
        Dialogs::Information(t.texto);
        // Asks the event loop to finish with code 1 and returns at once, so the code that called
        // the handler still runs on until it gives control back to the loop.
        QCoreApplication::exit(1);
        break;
    }
}

void TTrataErro::TratarMensagem(const QString &texto)
{
    // The window is modal, so the log entry is written, and its time taken, after the user has
    // closed it.
    MostrarErro(texto);
    GravarLog(texto);
}

void TTrataErro::MostrarErro(const QString &texto)
{
    // In scripted mode no window may wait for a user, so the text goes through Dialogs instead of
    // TFormErro.
    if (Dialogs::scripted()) { // tests read it back with the other boxes
        Dialogs::Error(texto, QStringLiteral("Tratamento de erros"));
        return;
    }
    // Lives on the stack without a parent; exec holds this function until the window is closed,
    // and a new window is made for the next message.
    TFormErro f;
    f.Memo1->appendPlainText(Dialogs::lineBreaks(texto));
    f.exec();
}

QString TTrataErro::caminhoLog()
{
    if (!g_logPath.isEmpty())
        return g_logPath;
    const Deployment &instalacao = Deployment::current();
    const QString pasta = instalacao.value(QStringLiteral("PASTAS/LOG")).trimmed();
    // QDir::filePath returns an absolute PASTAS/LOG unchanged and joins a relative one to the
    // installation's folder. The folder is not created here.
    const QDir dir = pasta.isEmpty() ? QDir(PastaDoPrograma()) : QDir(QDir(instalacao.folder()).filePath(pasta));
    // completeBaseName cuts at the last dot only: "erp.loja.exe" logs to "erp.loja.LOG".
    return dir.filePath(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".LOG"));
}

// An empty path brings the computed one back.
void TTrataErro::setCaminhoLog(const QString &path) { g_logPath = path; }

bool TTrataErro::GravarLog(const QString &texto)
{
    QFile f(caminhoLog());
    // Append keeps the earlier entries. The Text flag is left out, so the "\r\n" written below
    // reaches the file unchanged. A failure goes to stderr and is returned, not thrown, because
    // this runs while another error is being handled.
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
    // Compares bytes, not characters: an accented letter takes two bytes in UTF-8.
    return f.write(bytes) == bytes.size();
}

QString TTrataErro::ExtrairCampo(const QString &mensagem)
{
    // The upper-case copy is searched and the original is cut, so the name keeps its case. "Field
    // NOME must have a value" has FIELD at 0 and MUST at 11, and positions 5 to 10 give " NOME "
    // with its spaces.
    const QString up = mensagem.toUpper();
    const int field = int(up.indexOf(QLatin1String("FIELD")));
    const int must = int(up.indexOf(QLatin1String("MUST")));
    if (must < 0)
        return {};
    // Without the word FIELD everything before MUST is taken. If MUST comes before the end of
    // FIELD there is nothing between them and the name is empty.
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
    // Skips the five letters of TABLE and the blank after them: on table "PEDIDO" gives TABELA
    // "PEDIDO", quotes included.
    const int from = table + 6;
    // the whole quoted name; a "\r" before the line break is not part of it
    return QStringLiteral("TABELA ") + (end > from ? mensagem.mid(from, end - from).trimmed() : QString());
}

TFormErro::TFormErro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormErro"));
    setWindowTitle(QStringLiteral("Tratamento de erros"));
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    // The layout and the three widgets have the dialog as parent and are deleted with it; the
    // public pointers must not be used after that.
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
    // The window has a fixed size, so a grip would offer a resize that cannot happen.
    SB_STATUS->setSizeGripEnabled(false);
    lay->addWidget(lblAlerta);
    // The stretch of 1 gives the memo all the height that the title and the status bar leave.
    lay->addWidget(Memo1, 1);
    lay->addWidget(SB_STATUS);
    setFixedSize(480, 220);
}
