// VARIANT to RowValue (see variantValue.h). VT_BOOL is stored as 1 or 0.
#include "platform/variantValue.h"

#include <oleauto.h>

#include <stdexcept>

#include <fmt/format.h>

#include "platform/scopeExit.h"
#include "platform/textConversion.h"

namespace Orv::OS::Win32::Com::Wmi {

namespace {

[[noreturn]] void raiseUnsupported(VARTYPE inputType) {
    throw std::runtime_error(fmt::format("[WmiExecutor] Unsupported variant type. {}", inputType));
}

bool isSigned(VARTYPE inputType) {
    return inputType == VT_I1 || inputType == VT_I2 || inputType == VT_I4 || inputType == VT_I8 ||
           inputType == VT_INT;
}

bool isUnsigned(VARTYPE inputType) {
    return inputType == VT_UI1 || inputType == VT_UI2 || inputType == VT_UI4 || inputType == VT_UI8 ||
           inputType == VT_UINT || inputType == VT_BOOL;
}

// One element of an array, of the element kind, as read by SafeArrayGetElement.
union Element {
    CHAR i1;
    SHORT i2;
    LONG i4;
    LONGLONG i8;
    INT intValue;
    BYTE ui1;
    USHORT ui2;
    ULONG ui4;
    ULONGLONG ui8;
    UINT uintValue;
    VARIANT_BOOL boolValue;
    BSTR text;
};

std::int64_t signedOf(VARTYPE inputType, const Element& inputElement) {
    switch (inputType) {
    case VT_I1: return inputElement.i1;
    case VT_I2: return inputElement.i2;
    case VT_I4: return inputElement.i4;
    case VT_I8: return inputElement.i8;
    default: return inputElement.intValue;
    }
}

std::uint64_t unsignedOf(VARTYPE inputType, const Element& inputElement) {
    switch (inputType) {
    case VT_UI1: return inputElement.ui1;
    case VT_UI2: return inputElement.ui2;
    case VT_UI4: return inputElement.ui4;
    case VT_UI8: return inputElement.ui8;
    case VT_UINT: return inputElement.uintValue;
    default: return inputElement.boolValue != VARIANT_FALSE ? 1 : 0;
    }
}

Element scalarOf(const VARIANT& inputValue) {
    Element element = {};
    switch (V_VT(&inputValue)) {
    case VT_I1: element.i1 = V_I1(&inputValue); break;
    case VT_I2: element.i2 = V_I2(&inputValue); break;
    case VT_I4: element.i4 = V_I4(&inputValue); break;
    case VT_I8: element.i8 = V_I8(&inputValue); break;
    case VT_INT: element.intValue = V_INT(&inputValue); break;
    case VT_UI1: element.ui1 = V_UI1(&inputValue); break;
    case VT_UI2: element.ui2 = V_UI2(&inputValue); break;
    case VT_UI4: element.ui4 = V_UI4(&inputValue); break;
    case VT_UI8: element.ui8 = V_UI8(&inputValue); break;
    case VT_UINT: element.uintValue = V_UINT(&inputValue); break;
    case VT_BOOL: element.boolValue = V_BOOL(&inputValue); break;
    default: break;
    }
    return element;
}

template <class T, class Convert>
std::vector<T> readArray(SAFEARRAY* inputArray, Convert inputConvert) {
    std::vector<T> values;
    if (inputArray == nullptr) return values;
    LONG lowerBound = 0;
    HRESULT result = SafeArrayGetLBound(inputArray, 1, &lowerBound);
    if (FAILED(result)) {
        throw std::runtime_error(fmt::format("[WmiExecutor] Failed to get element from safe array.  Error code = {:#08x}",
                                             static_cast<std::uint32_t>(result)));
    }
    ULONG count = inputArray->rgsabound[0].cElements;
    values.reserve(count);
    for (ULONG i = 0; i < count; ++i) {
        LONG index = lowerBound + static_cast<LONG>(i);
        Element element = {};
        result = SafeArrayGetElement(inputArray, &index, &element);
        if (FAILED(result)) {
            throw std::runtime_error(fmt::format(
                "[WmiExecutor] Failed to get element from safe array.  Error code = {:#08x}",
                static_cast<std::uint32_t>(result)));
        }
        values.push_back(inputConvert(element));
    }
    return values;
}

}  // namespace

RowValue ToRowValue(const VARIANT& inputValue) {
    const VARTYPE type = V_VT(&inputValue);
    if (type == VT_NULL) return std::string();
    if (type == VT_BSTR) return Utility::WideToUtf8(V_BSTR(&inputValue));
    if (isSigned(type)) return signedOf(type, scalarOf(inputValue));
    if (isUnsigned(type)) return unsignedOf(type, scalarOf(inputValue));
    if ((type & VT_ARRAY) != 0 && (type & VT_BYREF) == 0) {
        const VARTYPE elementType = type & VT_TYPEMASK;
        SAFEARRAY* array = V_ARRAY(&inputValue);
        if (elementType == VT_BSTR) {
            return readArray<std::string>(array, [](Element& inputElement) {
                // SafeArrayGetElement hands out a copy of the text.
                Orv::Core::ScopeExit freeText([&inputElement] { SysFreeString(inputElement.text); });
                return Utility::WideToUtf8(inputElement.text);
            });
        }
        if (isSigned(elementType)) {
            return readArray<std::int64_t>(
                array, [elementType](const Element& inputElement) { return signedOf(elementType, inputElement); });
        }
        if (isUnsigned(elementType)) {
            return readArray<std::uint64_t>(array, [elementType](const Element& inputElement) {
                return unsignedOf(elementType, inputElement);
            });
        }
    }
    raiseUnsupported(type);
}

}  // namespace Orv::OS::Win32::Com::Wmi
