/*
 * Turns the lines of a fixed-width statement into records and posts them as cash rows. Ler cuts
 * each line by Layout, converts the amounts with Valor and throws LinhaInvalida at the first line
 * it cannot use. Lancar takes the finished records and writes them together with the file's mark
 * in one transaction, so parsing never touches the database.
 */
#include "prosoft_statement.h"

#include "cash/book/statement_import.h"
#include "cash/cash_posting.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/utils/fixed_record.h"

namespace ExtratoProsoft {

namespace
{

const RegistroFixo::Registro &Layout()
{
    // Each entry is name, first position from 1 and width. The fields adjoin: DEBITO starts at 92
    // and takes 19 characters, ending at 110, so changing one width shifts all that follow.
    static const RegistroFixo::Registro r("EXTRATO", 110,
                                          {{"DATA", 1, 25},
                                           {"REFERENCIA", 26, 16},
                                           {"HISTORICO", 42, 31},
                                           {"CREDITO", 73, 19},
                                           {"DEBITO", 92, 19}});
    return r;
}

RegistroFixo::Linha LerLinha(const QString &linha)
{
    // Cut or padded to exactly 110 characters, so every field can be taken by position whatever
    // the line's length.
    return Layout().ler(linha.left(110).leftJustified(110, QLatin1Char(' ')));
}

} // namespace

LinhaInvalida::LinhaInvalida(int linha, const QString &motivo)
    : std::runtime_error(motivo.toStdString()), linha_(linha), motivo_(motivo)
{
}

QString LinhaInvalida::mensagem() const
{
    // The reason is filled in last because it can quote text from the file; a percent sign in it
    // is then not taken for a placeholder.
    return QStringLiteral("Linha %1 do arquivo: %2. Nada foi lançado.").arg(linha_).arg(motivo_);
}

// Position, not the separator, splits the amount: ten spaces, "1.234," and "56" give 1234 and 56,
// so 1234.56. A single cents digit is padded on the right, 5 becoming .50. A minus sign is dropped
// like any other non-digit.
Decimal Valor(const QString &campo)
{
    QString inteiro, centavos;
    for (QChar ch : campo.left(16))
        if (ch.isDigit())
            inteiro += ch;
    for (QChar ch : campo.mid(16, 2))
        if (ch.isDigit())
            centavos += ch;
    if (inteiro.isEmpty() && centavos.isEmpty())
        return Decimal();
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    return Decimal::fromInvariantString(inteiro + QLatin1Char('.') + centavos.leftJustified(2, QLatin1Char('0')));
}

std::vector<Registro> Ler(const QStringList &linhas, int ano)
{
    std::vector<Registro> r;
    for (int i = 0; i < linhas.size(); ++i) {
        const RegistroFixo::Linha l = LerLinha(linhas[i]);
        Registro reg;
        reg.linha = i + 1;
        const QString data = l.texto("DATA");
        bool diaOk = false, mesOk = false;
        const int dia = data.mid(0, 2).toInt(&diaOk);
        const int mes = data.mid(3, 2).toInt(&mesOk);
        // Day and month come from characters 1-2 and 4-5, whatever stands between them. "29/02" is
        // accepted for 2024 but refused for 2023, where QDate is invalid.
        reg.data = diaOk && mesOk ? QDate(ano, mes, dia) : QDate();
        if (!reg.data.isValid())
            throw LinhaInvalida(i + 1, QStringLiteral("data \"%1\" inválida para o ano %2").arg(data).arg(ano));
        reg.referencia = l.texto("REFERENCIA");
        reg.historico = l.texto("HISTORICO");
        // Taken raw because Valor counts character positions, which trimming would shift.
        QString credito = l.bruto("CREDITO"), debito = l.bruto("DEBITO");
        if (credito.trimmed().isEmpty() && debito.trimmed().isEmpty()) {
            if (i + 1 >= linhas.size())
                throw LinhaInvalida(i + 1, QStringLiteral("o lançamento continua numa linha que o arquivo não tem"));
            // Advancing i here consumes the continuation line, so the loop does not read it as a
            // record of its own. Its date and reference are ignored, and reg.linha still points to
            // the first line.
            const RegistroFixo::Linha seguinte = LerLinha(linhas[++i]);
            reg.historico += QLatin1Char(' ') + seguinte.texto("HISTORICO");
            credito = seguinte.bruto("CREDITO");
            debito = seguinte.bruto("DEBITO");
        }
        reg.credito = Valor(credito);
        reg.debito = Valor(debito);
        // The debit wins when both amounts are filled, and the other side is zeroed so a row
        // carries one amount only. Two zero amounts give a C record of 0.
        if (reg.debito > Decimal()) {
            reg.tipo = QStringLiteral("D");
            reg.credito = Decimal();
        } else {
            reg.tipo = QStringLiteral("C");
            reg.debito = Decimal();
        }
        r.push_back(std::move(reg));
    }
    return r;
}

Resultado Lancar(const ContaMovimento &conta, const std::vector<Registro> &registros, const QString &marca,
                 const QString &nomeArquivo)
{
    Connection &c = VIVudorov->CONEXAO;
    Resultado r;
    TransactionScope tx(c);
    // The mark is written in the same transaction as the rows, so neither can be committed without
    // the other. An earlier import returns here without a commit.
    if (const std::optional<ImportacaoAnterior> antes =
            MarcarExtratoImportado(c, conta.codigo, marca, nomeArquivo, int(registros.size()))) {
        r.jaImportado = true;
        r.importadoEm = antes->em;
        r.importadoPor = antes->por;
        return r;
    }
    // With no records the posting is skipped, yet the mark is still committed, so an empty file
    // also counts as imported.
    if (!registros.empty()) {
        LancadorCaixa caixa(int(registros.size()));
        for (const Registro &reg : registros) {
            caixa.Lancar(conta.codigo, reg.data, conta.planoContas, reg.referencia, reg.historico, reg.tipo, reg.debito,
                         reg.credito, 0);
            ++r.lancados;
        }
    }
    tx.commit();
    return r;
}

} // namespace ExtratoProsoft
