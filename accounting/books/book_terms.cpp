/*
 * Turns the data of one term into a fixed sequence of calls on a DocumentoTexto, and builds the
 * name of the file that holds it. The caller gathers company, book and date into DadosTermo first,
 * so nothing here reads a database or a widget. Opening and closing terms share the one sequence
 * and differ in title, verb tense, firm name and signature block. The order of the calls is the
 * layout: size, weight and alignment are set before the text they are meant for.
 */
#include "book_terms.h"

#include "core/docs/documento_texto.h"
#include "core/korvat/korvat.h"

namespace LivrosContabeis {

void EscreverTermo(DocumentoTexto &d, Termo termo, const DadosTermo &dados)
{
    const bool abertura = termo == Termo::Abertura;
    const EmpresaLivros &e = dados.empresa;
    const QString quatroReturns(4, QLatin1Char('\r'));
    const QString quatroTabs(4, QLatin1Char('\t'));
    const QString regua(35, QLatin1Char('-'));
    // The two terms name the firm from different fields: the opening term takes fantasia, the
    // closing term razao.
    const QString nome = abertura ? e.fantasia : e.razao;

    d.AppShow();
    d.FileNew();
    d.FontSize(18);
    d.Bold();
    d.CenterPara();
    d.Insert(abertura ? QStringLiteral("TERMO DE ABERTURA DO LIVRO") : QStringLiteral("TERMO DE ENCERRAMENTO DO LIVRO"));
    d.Insert(quatroReturns);
    d.FontSize(11);
    d.Bold(false);
    d.JustifyPara();
    d.Insert(QStringLiteral("\t"));
    // The page count is typed text, so it is trimmed and then zero-filled to five places: " 12 "
    // becomes "00012".
    d.Insert((abertura ? QStringLiteral("Contém o presente livro mercantil ") : QStringLiteral("Conteve o presente livro mercantil ")) +
             PadL(dados.paginas.trimmed(), 5, QLatin1Char('0')) + QStringLiteral(" folhas eletronicamente numeradas e "));
    d.Insert((abertura ? QStringLiteral("servirá  de ") : QStringLiteral("serviu de ")) + dados.tipoLivro +
             QStringLiteral(" de número ") + dados.livro + QStringLiteral(" da firma ") + nome + QLatin1Char(','));
    d.Insert(QStringLiteral("com sede em ") + e.cidade + QLatin1Char(',') + e.uf + QStringLiteral(" a ") + e.endereco +
             QLatin1Char(',') + e.numero + QStringLiteral(" - ") + e.bairro +
             QStringLiteral(", registrada na JUNTA COMERCIAL DO "));
    d.Insert(QStringLiteral("Estado de ") + e.estado + QStringLiteral(",sob número ") + e.juntaNumero);
    d.Insert(QStringLiteral(" por despacho em ") + ExtensoMes(e.juntaData));
    d.Insert(QStringLiteral(" com inscrição no C.N.P.J sob número ") + e.cnpj + QStringLiteral(", inscrição estadual número ") +
             e.inscricao);
    d.Insert(QStringLiteral("\r\t\r\t"));
    d.Insert(QStringLiteral("Conforme Instrução Normativa n.107 de 23 de maio de 2008, declaramos "));
    d.Insert(QStringLiteral("que o presente livro encontra-se totalmente escriturado."));
    d.Insert(quatroReturns);
    d.RightPara();
    d.Insert(e.cidade + QLatin1Char('-') + e.uf + QStringLiteral(", ") + ExtensoMes(dados.data) + QLatin1Char('.'));
    d.Insert(quatroReturns);
    d.LeftPara();
    d.Insert(regua);
    d.Insert(quatroTabs);
    d.Insert(regua);
    d.Insert(QStringLiteral("\r"));
    // Both branches end their line with one return, so the names below fall on the same line in
    // either term; the opening term leaves this line without text.
    if (abertura) {
        d.Insert(quatroTabs);
        d.Insert(QStringLiteral("\r"));
    } else {
        d.Insert(e.responsavelCargo);
        d.Insert(quatroTabs);
        d.Insert(e.contadorCategoria);
        d.Insert(QStringLiteral("\r"));
    }
    d.Insert(e.responsavelNome);
    d.Insert(quatroTabs);
    d.Insert(e.contadorNome);
    d.Insert(QStringLiteral("\r"));
    d.Insert(QStringLiteral("CPF - ") + e.responsavelCPF);
    d.Insert(quatroTabs);
    d.Insert(QStringLiteral("CRC - ") + e.contadorCRC);
    d.Concluir();
}

QString NomeArquivoTermo(Termo termo, bool razao, const QDate &data)
{
    // A closing term of the ledger dated 31 December 2023 gives
    // TermoEncerramento_Razao_20231231.odt.
    return (termo == Termo::Abertura ? QStringLiteral("TermoAbertura_") : QStringLiteral("TermoEncerramento_")) +
           (razao ? QStringLiteral("Razao_") : QStringLiteral("Diario_")) + data.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".odt");
}

} // namespace LivrosContabeis
