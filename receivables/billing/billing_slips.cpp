/*
 * Lists the instalments of the titles a company emitted on one date, draws their bank slips as
 * image files and hands those files to a mail callback. The listed rows feed both later steps, but
 * the steps share only the file on disk, whose path comes from the invoice number (fatura). The
 * images therefore have to be generated before a batch is sent.
 */
#include "billing_slips.h"

#include "banking/slipkit/slip_error.h"
#include "banking/slips/slip_page.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"
#include "receivables/slips/slip_preparation.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <set>

namespace
{
// Null and blank-only columns both come out empty, so an e-mail of spaces is skipped by the
// isEmpty test of EnviarLoteBoletos.
QString texto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }
} // namespace

QString SqlParcelasCobranca(bool atrasadas)
{
    // Overdue means due strictly before HOJE with nothing received, null counting as 0: an
    // instalment due on the 10th is listed from the 11th, and one partly paid is left out. The
    // LEFT JOIN keeps customers without a city.
    return QStringLiteral(
               "SELECT CLI.CLIENTE, CLI.RAZAO, CLI.EMAIL, CLI.SISTEMA, CID.DESCRICAO AS CIDADE, PCL.FATURA, "
               "PCL.RECEBER, REC.EMISSAO, PCL.VENCIMENTO, PCL.VALOR, PCL.VALOR_DESCONTO FROM RECEBER REC "
               "JOIN RECEBER_PARCELA PCL ON PCL.RECEBER = REC.RECEBER JOIN CLIENTE CLI ON CLI.CLIENTE = "
               "REC.CLIENTE LEFT JOIN CIDADE CID ON CID.CIDADE = CLI.CIDADE WHERE REC.EMPRESA = :EMPRESA AND "
               "REC.EMISSAO = :EMISSAO%1 ORDER BY CLI.RAZAO, PCL.FATURA")
        .arg(atrasadas ? QStringLiteral(" AND PCL.VENCIMENTO < :HOJE AND COALESCE(PCL.VALOR_RECEBIDO, 0) = 0")
                       : QString());
}

std::vector<ParcelaCobranca> ListarParcelasCobranca(Connection &c, int empresa, const QDate &emissao,
                                                    const std::optional<QDate> &atrasadasEm)
{
    ::Query q(&c);
    q.setSQL(SqlParcelasCobranca(atrasadasEm.has_value()));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("EMISSAO"), emissao);
    // HOJE exists in the SQL only with the overdue filter, so it is bound under the same
    // condition.
    if (atrasadasEm)
        q.setParam(QStringLiteral("HOJE"), *atrasadasEm);
    q.Open();
    std::vector<ParcelaCobranca> out;
    for (const Row &r : q.rows()) {
        ParcelaCobranca p;
        // Columns are read by position: a change to the SELECT list of SqlParcelasCobranca must be
        // repeated here.
        p.cliente = int(dbvalue::toInt(r[0]));
        p.razao = texto(r[1]);
        p.email = texto(r[2]);
        p.sistema = texto(r[3]);
        p.cidade = texto(r[4]);
        p.fatura = int(dbvalue::toInt(r[5]));
        p.receber = int(dbvalue::toInt(r[6]));
        p.emissao = dbvalue::toDate(r[7]);
        p.vencimento = dbvalue::toDate(r[8]);
        p.valor = dbvalue::isNull(r[9]) ? Decimal() : dbvalue::toDecimal(r[9]);
        p.desconto = dbvalue::isNull(r[10]) ? Decimal() : dbvalue::toDecimal(r[10]);
        out.push_back(std::move(p));
    }
    return out;
}

// Returns the number of images saved. Cancelling ends the loop normally, so the count and the
// files made so far stand.
int GerarImagensCobranca(Connection &c, int empresa, const std::vector<ParcelaCobranca> &parcelas,
                         const SetupBoleto &setup, QStringList &avisos, const ProgressoImportacao &progresso)
{
    // QImage::save does not create folders, so this comes before the first save.
    QDir().mkpath(PastaImagensBoleto());
    int feitas = 0;
    const int total = int(parcelas.size());
    try {
        int receberLido = 0;
        std::vector<ParcelaBoleto> doTitulo;
        for (int i = 0; i < total; ++i) {
            const ParcelaCobranca &p = parcelas[size_t(i)];
            // Consecutive rows of one title share a single read: titles 10, 10, 11 cost two reads.
            if (p.receber != receberLido) {
                doTitulo = LerParcelasBoleto(c, empresa, p.receber, QString(), QString());
                receberLido = p.receber;
            }
            for (const ParcelaBoleto &b : doTitulo) {
                // The read is by title, so its other instalments are passed over here and drawn on
                // their own rows.
                if (b.fatura != p.fatura)
                    continue;
                try {
                    const auto titulo = PrepararTituloBoleto(b, setup, setup.banco);
                    const QImage imagem = GerarImagemBoleto(*titulo, ResolucaoImagemBoleto);
                    // a bitmap under the ".jpg" name the other programs look for
                    if (imagem.save(ArquivoImagemBoleto(b.fatura), "BMP"))
                        ++feitas;
                    else
                        avisos << QStringLiteral("Não foi possível gravar o arquivo \"%1\" !!!")
                                      .arg(QDir::toNativeSeparators(ArquivoImagemBoleto(b.fatura)));
                } catch (const ErroBoleto &e) {
                    // A slip that cannot be made costs only its own image; the loop goes on.
                    avisos << QStringLiteral("Fatura %1: %2").arg(b.fatura).arg(e.mensagem());
                }
            }
            AvancarImportacao(progresso, i + 1, total);
        }
    } catch (const ImportacaoCancelada &) {
    }
    return feitas;
}

EnvioBoleto MensagemDaParcela(const ParcelaCobranca &p)
{
    return {p.email,
            QStringLiteral("Fatura com vencimento para ") + p.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
            QDir::toNativeSeparators(ArquivoImagemBoleto(p.fatura))};
}

ResultadoLoteBoletos EnviarLoteBoletos(const std::vector<ParcelaCobranca> &parcelas,
                                       const std::function<bool(const EnvioBoleto &)> &enviar)
{
    ResultadoLoteBoletos r;
    std::set<int> enviadas;
    for (const ParcelaCobranca &p : parcelas) {
        // The e-mail is tested first, so a row without one does not mark its invoice as handled.
        // An invoice listed twice is tried once, even when its file is missing or the send returns
        // false.
        if (p.email.isEmpty() || !enviadas.insert(p.fatura).second)
            continue;
        const QString anexo = ArquivoImagemBoleto(p.fatura);
        if (!QFileInfo::exists(anexo)) {
            r.naoEncontrados << QStringLiteral("Não encontrado:") + QDir::toNativeSeparators(anexo);
            continue;
        }
        if (enviar({p.email, QStringLiteral("Segue anexo\nObrigado"), anexo}))
            ++r.enviados;
    }
    return r;
}
