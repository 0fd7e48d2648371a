#include "code128.h"

#include "conversion_error.h"

#include <numeric>

namespace {

// the six widths of each symbol value 0..105 (bar, space, bar, space, bar, space)
const char *const kPadroes[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr int kInicioC = 105;
const char kParada[] = "2331112";

void acrescentar(std::vector<int> &l, const char *padrao)
{
    for (const char *p = padrao; *p; ++p)
        l.push_back(*p - '0');
}

} // namespace

std::vector<int> Code128C(const QString &digitos)
{
    if (digitos.isEmpty() || digitos.size() % 2 != 0)
        throw ErroConversao(QStringLiteral("O código de barras 128C exige uma quantidade par de dígitos: '%1'")
                                .arg(digitos));
    for (QChar c : digitos)
        if (c < u'0' || c > u'9')
            throw ErroConversao(QStringLiteral("O código de barras 128C aceita somente dígitos: '%1'").arg(digitos));
    std::vector<int> l;
    l.reserve((digitos.size() / 2 + 3) * 6 + 1);
    acrescentar(l, kPadroes[kInicioC]);
    int soma = kInicioC;
    for (int i = 0; i < digitos.size(); i += 2) {
        const int valor = (digitos[i].unicode() - u'0') * 10 + (digitos[i + 1].unicode() - u'0');
        soma += valor * (i / 2 + 1);
        acrescentar(l, kPadroes[valor]);
    }
    acrescentar(l, kPadroes[soma % 103]);
    acrescentar(l, kParada);
    return l;
}

int ModulosCode128(const std::vector<int> &larguras) { return std::accumulate(larguras.begin(), larguras.end(), 0); }
