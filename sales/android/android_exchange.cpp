/*
 * Runs the exchange of files with the salespeople's phones over FTP. Sending goes in stages, each
 * finished for the whole selection before the next starts: SQLite files, zip archives, then
 * upload. Receiving downloads the archives, unpacks the order files and imports them one by one,
 * deleting an archive on the server only after its import. Both read the company row and
 * salesperson list that Carregar() loads, so it must run first. They share one FTP client, and a
 * flag marks a run in progress. Text, status and progress go to the output object, which also
 * pumps events between steps.
 */
#include "android_exchange.h"

#include "android_files.h"
#include "android_zip.h"

#include "core/data/dberror.h"
#include "core/ui/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <exception>

namespace
{

// the date and time as the logs write them (format "c")
QString dataHoraAndroid(const QDateTime &d) { return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// the run under way: flagged for its length, whatever way it ends
struct ExecucaoAndroid {
    // Refers to the owner's flag and keeps no count, so runs must not nest: an inner one would
    // clear the flag while the outer still works.
    bool &flag;
    explicit ExecucaoAndroid(bool &f) : flag(f) { flag = true; }
    ~ExecucaoAndroid() { flag = false; }
};

} // namespace

// Stores the output reference without calling it, so the output object may still be under
// construction here. The progress callback captures `this`, so the object must stay at one address
// for as long as ftp_ may report.
TrocaAndroid::TrocaAndroid(Connection &c, int empresa, SaidaTrocaAndroid &saida)
    : c_(c), empresaAtual_(empresa), saida_(saida)
{
    ftp_.setPassivo(true);
    ftp_.setTempoConexao(30000);
    ftp_.setProgresso([this](FtpClient::Etapa etapa, qint64 feitos, qint64 total) {
        // The closing report is raised to the full size so the gauge ends full whatever the last
        // count was. A total of 0 means there is no size to fill to, and the count passes
        // unchanged.
        if (etapa == FtpClient::Etapa::Fim && total > 0)
            feitos = total;
        saida_.transferencia(feitos, total);
        saida_.processarEventos();
    });
}

// Replaces both members, which invalidates pointers and references into the old list. Receber
// holds such pointers, so this must not be called while it runs. A company that is not found
// leaves empresa_ empty, which the runs check for.
void TrocaAndroid::Carregar()
{
    empresa_ = EmpresaDoAndroid(c_, empresaAtual_);
    vendedores_ = VendedoresAndroid(c_, empresaAtual_);
}

// Callers append the file name directly, so the stored folder must end in a slash or backslash:
// `\android\` gives `/android/mobile7.zip`, while `\android` would give `/androidmobile7.zip`. An
// empty folder leaves the bare file name.
QString TrocaAndroid::pastaFtp() const
{
    QString p = empresa_ ? empresa_->ftpPasta.trimmed() : QString();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString TrocaAndroid::carimbo() const { return dataHoraAndroid(agora()); }

// Logs in with the given settings and returns whether it worked, dropping any session already
// open. On failure the error goes to the log and the client is disconnected, so the caller has
// nothing to close.
bool TrocaAndroid::ConectarFTP(const QString &host, int porta, const QString &senha, const QString &usuario)
{
    saida_.status(QStringLiteral("Autenticando...[1]"));
    saida_.processarEventos();
    ftp_.desconectar();
    ftp_.setServidor(host, porta);
    ftp_.setCredenciais(usuario, senha);
    const FtpClient::Resultado r = ftp_.conectar();
    if (r.ok) {
        saida_.status(QStringLiteral("Conectado..."));
        return true;
    }
    log(r.erro);
    ftp_.desconectar();
    // the reply code, not the message (its port may hold a 450)
    if (r.resposta == 450)
        saida_.status(QStringLiteral("Falha !!!"));
    return false;
}

// A missing company and a password that does not open are logged and returned as false, the same
// as a refused login, so callers have one failure case to handle. The exception's text can go to
// the log because senhaFtp() keeps the sealed text out of it.
bool TrocaAndroid::ConectarFTPEmpresa()
{
    if (!empresa_) {
        saida_.status(QStringLiteral("Autenticando...[1]"));
        log(QStringLiteral("A empresa %1 não está cadastrada.").arg(empresaAtual_));
        return false;
    }
    QString senha;
    try {
        senha = empresa_->senhaFtp();
    } catch (const std::exception &e) {
        saida_.status(QStringLiteral("Autenticando...[1]"));
        log(QString::fromUtf8(e.what()));
        return false;
    }
    const bool ok = ConectarFTP(empresa_->ftpIp, empresa_->ftpPorta, senha, empresa_->ftpUsuario);
    senha.fill(QLatin1Char('\0'));
    return ok;
}

void TrocaAndroid::DesconectarFTP()
{
    ftp_.desconectar();
    saida_.status(QStringLiteral("Desconectado"));
}

// Needs a connected session. A missing local file and a failed upload both give false after
// logging the reason; no exception is used, so the send loop can go on to the next salesperson.
bool TrocaAndroid::TransmitirArquivo(const QString &nome)
{
    const QString local = android::PastaTrabalho() + nome;
    if (!QFileInfo::exists(local)) {
        log(QStringLiteral("Arquivo :") + local + QStringLiteral(" não encontrado !!!"));
        return false;
    }
    log(QStringLiteral("Enviando[FTP] Arquivo :") + nome);
    const FtpClient::Resultado r = ftp_.enviar(local, pastaFtp() + nome);
    if (!r.ok)
        log(r.erro);
    return r.ok;
}

// Needs a connected session. Checking the listing first avoids a download request for phones that
// have sent nothing. False covers both a file that is not listed and a download that failed;
// either way Receber leaves that salesperson out of the later steps.
bool TrocaAndroid::ReceberArquivo(const QStringList &listagem, int vendedor)
{
    const QString nome = android::NomeMobile(vendedor);
    if (!android::ListagemTemArquivo(listagem, nome))
        return false;
    const QString local = android::PastaTrabalho() + nome;
    const FtpClient::Resultado r = ftp_.baixar(pastaFtp() + nome, local);
    if (!r.ok)
        return false;
    android::ArquivoDoDono(local);
    log(QStringLiteral("Download Arquivo[") + nome + QLatin1Char(']'));
    return true;
}

// Throws when the company is not loaded or a file cannot be built, so each caller has to catch.
// The deployment defaults are read once and serve for the whole selection.
void TrocaAndroid::GerarInicializacao(const std::vector<VendedorAndroid> &marcados)
{
    if (!empresa_)
        throw std::runtime_error(QStringLiteral("A empresa %1 não está cadastrada.").arg(empresaAtual_).toStdString());
    const PadroesConfigAndroid padroes = PadroesConfigAndroid::daInstalacao();
    for (const VendedorAndroid &v : marcados) {
        GerarVendaAndroid(android::PastaTrabalho() + android::NomeVenda(v.vendedor), *empresa_, v, padroes,
                          agora().date());
        saida_.processarEventos();
    }
}

// Errors do not leave this method: a failure while building or packing ends the run before the
// login, so nothing is uploaded from a partly built set. An upload that fails is logged and the
// others go on. Only the archives holding the database files are uploaded; the venda files stay in
// the work folder. An empty selection still clears the old files and logs in, but sends nothing.
void TrocaAndroid::EnviarDados(const std::vector<VendedorAndroid> &marcados, bool porTimer)
{
    ExecucaoAndroid execucao(emExecucao_);
    const QString pasta = android::PastaTrabalho();
    android::CriarPastaTrabalho();
    // Old output goes first, for salespeople outside this selection too, so the folder holds only
    // what this run makes. Later, an archive found there is known to be from this run.
    android::ApagarArquivosMascara(QStringLiteral("android*.zip"));
    android::ApagarArquivosMascara(QStringLiteral("venda*.db"));
    android::ApagarArquivosMascara(QStringLiteral("database*.db"));
    saida_.limparLogEnviar();
    saida_.mostrarProgresso(true);
    try {
        GerarInicializacao(marcados);
        ProgressoDatabaseAndroid progresso;
        progresso.andamento = [this](const QString &rotulo, int feitos, int total) {
            saida_.progresso(rotulo, feitos, total);
        };
        // A timer run has nobody to answer a dialog, and a modal one would hold the run up, so the
        // notice then goes to the log alone.
        progresso.aviso = [porTimer, this](const QString &aviso) {
            log(aviso);
            if (!porTimer)
                Dialogs::Information(aviso);
        };
        for (const VendedorAndroid &v : marcados) {
            log(QStringLiteral("Gerando database[SQLite] ") + v.nome);
            saida_.processarEventos();
            GerarDatabaseAndroid(c_, empresaAtual_, v, pasta + android::NomeDatabase(v.vendedor), agora().date(),
                                 progresso);
        }
        for (const VendedorAndroid &v : marcados) {
            const QString zip = pasta + android::NomeAndroid(v.vendedor);
            log(QStringLiteral("Gerando .ZIP Arquivo ") + zip);
            CompactarArquivoAndroid(zip, pasta + android::NomeDatabase(v.vendedor));
            saida_.processarEventos();
        }
    } catch (const std::exception &e) {
        saida_.mostrarProgresso(false);
        const QString erro = QString::fromUtf8(e.what());
        log(erro);
        if (!porTimer)
            Dialogs::Error(erro);
        return;
    }
    saida_.mostrarProgresso(false);
    saida_.mostrarTransferencia(true);
    log(QStringLiteral("Conectando no Servidor FTP"));
    if (!ConectarFTPEmpresa()) {
        if (!porTimer)
            Dialogs::Information(QStringLiteral("Não foi possivel conectar no servidor FTP !"));
        return;
    }
    log(QStringLiteral("Conectado..."));
    for (const VendedorAndroid &v : marcados) {
        // Clears the gauge so that the previous file's figures do not stand while the next one
        // starts.
        saida_.transferencia(0, 0);
        const QString nome = android::NomeAndroid(v.vendedor);
        if (!QFileInfo::exists(pasta + nome))
            continue;
        if (!TransmitirArquivo(nome))
            log(QStringLiteral("Arquivo :") + pasta + nome + QStringLiteral("\r Não Enviado !"));
        saida_.processarEventos();
    }
    DesconectarFTP();
    log(QStringLiteral("Concluído..."));
}

// Works in three passes: download for the whole list, unpack, import. Each pass hands on only the
// salespeople that succeeded, so one bad archive does not stop the rest. The archive stays on the
// server unless its import ended without an exception, so a failed one is fetched again by the
// next run.
void TrocaAndroid::Receber(bool porTimer)
{
    ExecucaoAndroid execucao(emExecucao_);
    falhas_.clear();
    const QString pasta = android::PastaTrabalho();
    if (ConectarFTPEmpresa()) {
        android::CriarPastaTrabalho();
        android::ApagarArquivosMascara(QStringLiteral("mobile*.zip"));
        android::ApagarArquivosMascara(QStringLiteral("pedido*.txt"));
        QStringList listagem;
        if (!ftp_.listarNomes(pastaFtp(), &listagem).ok)
            listagem.clear(); // a listing that failed counts as an empty one
        // the phones' archives only (mobile*.zip)
        static const QRegularExpression mascara(
            QRegularExpression::wildcardToRegularExpression(QStringLiteral("mobile*.zip")));
        // Only the part after the last slash is compared, since a server may list full paths and
        // `*` in the wildcard does not cross a slash: `/android/mobile7.zip` is tested as
        // `mobile7.zip`. The entries kept stay as the server wrote them.
        listagem.removeIf([](const QString &nome) {
            QString ultimo = nome.trimmed();
            ultimo.replace(QLatin1Char('\\'), QLatin1Char('/'));
            return !mascara.match(ultimo.section(QLatin1Char('/'), -1)).hasMatch();
        });
        // Points into vendedores_, which must stay unchanged until the last loop is done.
        std::vector<const VendedorAndroid *> baixados;
        if (!listagem.isEmpty()) {
            for (const VendedorAndroid &v : vendedores_) {
                if (ReceberArquivo(listagem, v.vendedor))
                    baixados.push_back(&v);
                saida_.processarEventos();
            }
            saida_.logReceber({QStringLiteral("Concluído !")});
        }
        std::vector<const VendedorAndroid *> comPedido;
        for (const VendedorAndroid *v : baixados) {
            const QString zip = pasta + android::NomeMobile(v->vendedor);
            saida_.logReceber({QStringLiteral("Descompactando Arquivo ") + zip});
            try {
                // False means the archive was read but lacks the expected order file. In that
                // case, as when unpacking throws, the salesperson is left out of the import and
                // the archive is not deleted.
                if (ExtrairArquivoAndroid(zip, android::NomePedido(v->vendedor),
                                          pasta + android::NomePedido(v->vendedor)))
                    comPedido.push_back(v);
                else
                    saida_.logReceber({QStringLiteral("O arquivo %1 não contém %2: ficou no servidor.")
                                           .arg(android::NomeMobile(v->vendedor), android::NomePedido(v->vendedor)),
                                       LinhaLogAndroid::Cor::Vermelho, true});
            } catch (const std::exception &e) {
                saida_.logReceber({QString::fromUtf8(e.what()), LinhaLogAndroid::Cor::Vermelho, true});
            }
            saida_.processarEventos();
        }
        for (const VendedorAndroid *v : comPedido) {
            const QString arquivo = pasta + android::NomePedido(v->vendedor);
            try {
                // The clock is read once so date and time belong to the same instant. Two readings
                // around midnight could pair the old day with 00:00:00.
                const QDateTime agoraImportacao = agora();
                const ResultadoImportacaoAndroid r = ImportarPedidoAndroid(
                    c_, empresaAtual_, v->vendedor, arquivo, v->tabela, agoraImportacao.date(),
                    agoraImportacao.time());
                for (const QString &aviso : r.avisos)
                    saida_.logReceber({aviso, LinhaLogAndroid::Cor::Vermelho, false});
                for (const LinhaLogAndroid &l : r.log)
                    saida_.logReceber(l);
                // the phone's archive goes only once its orders are in
                const FtpClient::Resultado apagado = ftp_.apagar(pastaFtp() + android::NomeMobile(v->vendedor));
                // A failed delete is only logged: the import is already done and does not count as
                // a failure. The archive is then still on the server and will be listed again.
                if (!apagado.ok)
                    log(apagado.erro);
            } catch (const std::exception &e) {
                QString motivo = QString::fromUtf8(e.what());
                if (const auto *linha = dynamic_cast<const ErroArquivoPedidoAndroid *>(&e))
                    motivo = linha->mensagem();
                // kept under a name the next run does not delete
                const QString guardado =
                    pasta + QStringLiteral("falha_pedido%1_%2.txt")
                                .arg(v->vendedor)
                                .arg(agora().toString(QStringLiteral("yyyyMMdd_HHmmss")));
                // QFile::rename does not overwrite, so a file with the same name has to go first.
                // The new name starts with `falha_`, which keeps it outside the `pedido*.txt` mask
                // cleared at the start of each receive.
                QFile::remove(guardado);
                QFile::rename(arquivo, guardado);
                falhas_ << guardado;
                saida_.logReceber({QStringLiteral("Falha na importação de %1: %2 Nenhum pedido do arquivo foi gravado; "
                                                  "o arquivo ficou em %3.")
                                       .arg(android::NomePedido(v->vendedor), motivo, guardado),
                                   LinhaLogAndroid::Cor::Vermelho, true});
            }
            saida_.processarEventos();
        }
    }
    // Written after a failed login too, so it marks that the timer run took place, not that
    // something arrived. It goes to the send log, through log().
    if (porTimer)
        log(QStringLiteral("Atualização ") + carimbo());
    DesconectarFTP();
    // One dialog for the whole run, shown after the session is closed so that it does not wait on
    // the user. It counts failed imports; archives that failed to unpack appear only in the
    // receive log.
    if (!porTimer && !falhas_.isEmpty())
        Dialogs::Error(QStringLiteral("A importação de %1 arquivo(s) de pedidos falhou; veja o log de recebimento.")
                           .arg(falhas_.size()));
}
